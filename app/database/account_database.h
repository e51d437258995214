/*
 * Plain Account register; the extern template keeps including files from instantiating its base.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/account.h"

extern template class CustomDatabase<Account>;

class AccountDatabase : public CustomDatabase<Account> {
 public:
  AccountDatabase();
};
