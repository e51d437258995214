#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/credit.h"

// The rows of the credits' list.
class CreditsSource : public CustomDataTableSource<Credit> {
 public:
  CreditsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Credit>> columns();
};
