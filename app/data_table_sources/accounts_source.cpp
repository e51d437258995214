/*
 * Declares the bank accounts' list columns, the id, then type, bank name and account number, each
 * sorting by its stored text, and builds the source over them.
 */
#include "data_table_sources/accounts_source.h"

#include "r.h"

using C = Columns<Account>;

std::vector<SourceColumn<Account>> AccountsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text({t.type, ColumnWidth::small}, &Account::type),
          C::text(t.bank, &Account::bankName),
          C::text({t.accountNumber, ColumnWidth::large}, &Account::accountNumber)};
}

AccountsSource::AccountsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
