#pragma once

#include "database/abstract/custom_database.h"
#include "models/user_admin.h"

extern template class CustomDatabase<UserAdmin>;

class UserAdminDatabase : public CustomDatabase<UserAdmin> {
 public:
  UserAdminDatabase();

  // The newest administrator still marked as signed in, or null: also when
  // the administrators' box cannot be read.
  std::shared_ptr<UserAdmin> getLoggedInUser();

 protected:
  // The JSON form carries no rights: the stored copy keeps the item's own.
  void completeCopy(const UserAdmin& item, UserAdmin& copy) const override;
};
