/*
 * Instantiates CustomDatabase for prepayments here, once, and names its box through
 * registerBoxName.
 */
#include "database/prepayment_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Prepayment>;

PrepaymentDatabase::PrepaymentDatabase() : CustomDatabase(registerBoxName<Prepayment>()) {}
