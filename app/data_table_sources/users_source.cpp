/*
 * Builds the staff table source: the id, then first name, last name, rank and personnel number,
 * all as text columns headed from R::strings().
 */
#include "data_table_sources/users_source.h"

#include "r.h"

using C = Columns<User>;

std::vector<SourceColumn<User>> UsersSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.firstName, &User::firstName), C::text(t.lastName, &User::lastName),
          C::text(t.rank, &User::rank), C::text(t.personnelNumber, &User::personnelNumber)};
}

UsersSource::UsersSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
