/*
 * Compiles CustomDatabase<Account> once here; the box name comes from registerBoxName<Account>().
 */
#include "database/account_database.h"

#include "models/register_traits.h"

template class CustomDatabase<Account>;

AccountDatabase::AccountDatabase() : CustomDatabase(registerBoxName<Account>()) {}
