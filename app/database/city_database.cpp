/*
 * Compiles CustomDatabase<City> once here; the box name comes from registerBoxName<City>().
 */
#include "database/city_database.h"

#include "models/register_traits.h"

template class CustomDatabase<City>;

CityDatabase::CityDatabase() : CustomDatabase(registerBoxName<City>()) {}
