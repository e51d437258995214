/*
 * Administrators' database: finds the signed-in administrator by scanning the stored records in
 * the order getAll returns them, and keeps an item's rights when the base class copies it.
 */
#include "database/user_admin_database.h"

#include "models/register_traits.h"

template class CustomDatabase<UserAdmin>;

UserAdminDatabase::UserAdminDatabase() : CustomDatabase(registerBoxName<UserAdmin>()) {}

std::shared_ptr<UserAdmin> UserAdminDatabase::getLoggedInUser() {
  try {
    for (const auto& admin : getAll()) {
      // The first match ends the scan; later administrators also marked signed in are not looked
      // at.
      if (admin->loggedIn)
        return admin;
    }
  } catch (const std::exception&) {
    // No readable administrators' box: nobody is signed in.
  }
  return nullptr;
}

void UserAdminDatabase::completeCopy(const UserAdmin& item, UserAdmin& copy) const {
  copy.permission = item.permission;
}
