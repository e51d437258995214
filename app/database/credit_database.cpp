/*
 * Compiles CustomDatabase<Credit> once here; the box name comes from registerBoxName<Credit>().
 */
#include "database/credit_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Credit>;

CreditDatabase::CreditDatabase() : CustomDatabase(registerBoxName<Credit>()) {}
