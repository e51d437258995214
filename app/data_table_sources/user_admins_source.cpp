#include "data_table_sources/user_admins_source.h"

using C = Columns<UserAdmin>;

UserAdminsSource::UserAdminsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&UserAdmin::firstName), C::text(&UserAdmin::lastName),
                             C::text(&UserAdmin::username)}) {}
