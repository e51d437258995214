/*
 * Builds the administrators' register state holder, whose rights and records both depend on
 * whether the signed-in administrator has isAdmin set.
 */
#include "pages/list_pages/user_admins/user_admins_cubit.h"

using F = SearchFields<UserAdmin>;

namespace {

bool signedInIsSystemAdmin() {
  const auto admin = signedInAdmin();
  return admin && admin->isAdmin;
}

}  // namespace

// No rights getter is given; permission is overridden below and does not use it.
UserAdminsCubit::UserAdminsCubit()
    : RegisterListCubit(
          nullptr, {.exact = {},
                    .contained = {F::text(&UserAdmin::firstName), F::text(&UserAdmin::lastName),
                                  F::text(&UserAdmin::username)}}) {}

PermissionsMapPtr UserAdminsCubit::permission() const {
  return signedInIsSystemAdmin() ? Permission::allPermissionsGranted() : noPermissionsGranted();
}

UserAdminsCubit::Items UserAdminsCubit::loadAll() {
  if (!signedInIsSystemAdmin()) {
    // Anybody else gets an empty list without the database being read.
    return {};
  }
  Items admins = RegisterListCubit::loadAll();
  // Records with isAdmin are dropped: of three loaded records, one a system administrator, two are
  // shown.
  std::erase_if(admins, [](const Record& admin) { return admin->isAdmin; });
  return admins;
}
