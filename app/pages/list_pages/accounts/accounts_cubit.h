/*
 * Ties the accounts list to the Account record, its table source and its database through
 * RegisterListCubit.
 */
#pragma once

#include "data_table_sources/accounts_source.h"
#include "database/account_database.h"
#include "pages/list_pages/register_list_cubit.h"

class AccountsCubit : public RegisterListCubit<Account, AccountsSource, AccountDatabase> {
 public:
  AccountsCubit();
};
