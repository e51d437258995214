/*
 * Accounts list state: account rights, and a search matching type, bank name or account number
 * text containing the query.
 */
#include "pages/list_pages/accounts/accounts_cubit.h"

using F = SearchFields<Account>;

AccountsCubit::AccountsCubit()
    : RegisterListCubit(
          &Permission::account,
          {.exact = {},
           .contained = F::texts({&Account::type, &Account::bankName, &Account::accountNumber})}) {}
