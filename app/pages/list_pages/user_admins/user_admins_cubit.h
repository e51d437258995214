#pragma once

#include "data_table_sources/user_admins_source.h"
#include "database/user_admin_database.h"
#include "pages/list_pages/register_list_cubit.h"

// The administrators' list: only the system administrator may see it, and it never
// shows the system administrator.
class UserAdminsCubit : public RegisterListCubit<UserAdmin, UserAdminsSource, UserAdminDatabase> {
 public:
  UserAdminsCubit();

  // Every right for the system administrator, none for anybody else.
  PermissionsMapPtr permission() const override;

 protected:
  Items loadAll() override;
};
