/*
 * Instantiates CustomDatabase for offices here, once, and names its box through registerBoxName.
 */
#include "database/office_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Office>;

OfficeDatabase::OfficeDatabase() : CustomDatabase(registerBoxName<Office>()) {}
