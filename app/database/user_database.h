/*
 * User database; its CustomDatabase instantiation lives only in its source file.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/user.h"

extern template class CustomDatabase<User>;

class UserDatabase : public CustomDatabase<User> {
 public:
  UserDatabase();
};
