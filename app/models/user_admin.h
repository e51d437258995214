#pragma once

#include "models/abstract/record.h"
#include "models/permission.h"

// An administrator who may sign in, with rights per register.
class UserAdmin : public Record<UserAdmin, 15> {
 public:
  Text firstName, lastName;
  std::shared_ptr<Permission> permission = std::make_shared<Permission>();
  bool loggedIn = false;
  // The system administrator registered at the first start.
  bool isAdmin = false;
  Text username, password;
};

class UserAdminAdapter : public RecordAdapter<UserAdmin> {};
