#include "database/building_database.h"

template class CustomDatabase<Building>;

BuildingDatabase::BuildingDatabase() : CustomDatabase(QStringLiteral("building")) {}
