#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/user_admin.h"

// The rows of the system administrators' list.
class UserAdminsSource : public CustomDataTableSource<UserAdmin> {
 public:
  UserAdminsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<UserAdmin>> columns();
};
