/*
 * Holds the two helpers behind register rights: finding the signed-in administrator and building a
 * map that grants nothing.
 */
#include "pages/list_pages/register_list_cubit.h"

std::shared_ptr<UserAdmin> signedInAdmin() {
  auto& locator = ServiceLocator::instance();
  // isRegistered is checked first, so with nobody signed in the result is null rather than a
  // lookup of an unregistered type.
  return locator.isRegistered<UserAdmin>() ? locator.get<UserAdmin>() : nullptr;
}

PermissionsMapPtr noPermissionsGranted() {
  // A new map on each call with all four rights false, so no caller shares it with another.
  return std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, false},
                                                         {Permissions::read, false},
                                                         {Permissions::update, false},
                                                         {Permissions::deleteRecords, false}});
}
