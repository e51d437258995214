#include "data_table_sources/users_source.h"

using C = Columns<User>;

UsersSource::UsersSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&User::firstName), C::text(&User::lastName),
                             C::text(&User::rank), C::text(&User::personnelNumber)}) {}
