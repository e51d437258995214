/*
 * Builds the administrators' table source: the id, then first name, last name and username as text
 * columns, handed to the base by the constructor.
 */
#include "data_table_sources/user_admins_source.h"

#include "r.h"

using C = Columns<UserAdmin>;

std::vector<SourceColumn<UserAdmin>> UserAdminsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.firstName, &UserAdmin::firstName),
          C::text(t.lastName, &UserAdmin::lastName), C::text(t.username, &UserAdmin::username)};
}

UserAdminsSource::UserAdminsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
