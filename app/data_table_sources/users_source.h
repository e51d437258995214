#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/user.h"

// The rows of the staff particulars' list.
class UsersSource : public CustomDataTableSource<User> {
 public:
  UsersSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<User>> columns();
};
