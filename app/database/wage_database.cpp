/*
 * Instantiates CustomDatabase for wages here, once, and names its box through registerBoxName.
 */
#include "database/wage_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Wage>;

WageDatabase::WageDatabase() : CustomDatabase(registerBoxName<Wage>()) {}
