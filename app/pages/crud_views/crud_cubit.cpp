/*
 * Builds the rights source each register editor reads through.
 */
#include "pages/crud_views/crud_cubit.h"

PermissionSource signedInPermission(PermissionSection section) {
  // The lookup runs at every call, so a change of administrator shows at the next check.
  return [section]() -> PermissionsMapPtr {
    ServiceLocator& locator = ServiceLocator::instance();
    if (!locator.isRegistered<UserAdmin>())
      return nullptr;
    const std::shared_ptr<UserAdmin> admin = locator.get<UserAdmin>();
    if (!admin || !admin->permission)
      return nullptr;
    return ((*admin->permission).*section)();
  };
}
