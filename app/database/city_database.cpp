#include "database/city_database.h"

template class CustomDatabase<City>;

CityDatabase::CityDatabase() : CustomDatabase(QStringLiteral("city")) {}
