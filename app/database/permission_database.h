/*
 * Rights database; its CustomDatabase instantiation lives only in its source file, through the
 * extern template.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/permission.h"

extern template class CustomDatabase<Permission>;

class PermissionDatabase : public CustomDatabase<Permission> {
 public:
  PermissionDatabase();
};
