/*
 * Compiles CustomDatabase<Contract> once here; the box name comes from
 * registerBoxName<Contract>().
 */
#include "database/contract_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Contract>;

ContractDatabase::ContractDatabase() : CustomDatabase(registerBoxName<Contract>()) {}
