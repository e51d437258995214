/*
 * Compiles CustomDatabase<Building> once here; the box name comes from
 * registerBoxName<Building>().
 */
#include "database/building_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Building>;

BuildingDatabase::BuildingDatabase() : CustomDatabase(registerBoxName<Building>()) {}
