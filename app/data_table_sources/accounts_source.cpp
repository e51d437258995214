#include "data_table_sources/accounts_source.h"

using C = Columns<Account>;

AccountsSource::AccountsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Account::type), C::text(&Account::bankName),
                             C::text(&Account::accountNumber)}) {}
