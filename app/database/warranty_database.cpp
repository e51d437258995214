/*
 * Instantiates CustomDatabase for warranties here, once, and names its box through
 * registerBoxName.
 */
#include "database/warranty_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Warranty>;

WarrantyDatabase::WarrantyDatabase() : CustomDatabase(registerBoxName<Warranty>()) {}
