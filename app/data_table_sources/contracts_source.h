#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/contract.h"

// The rows of the contracts' list.
class ContractsSource : public CustomDataTableSource<Contract> {
 public:
  ContractsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Contract>> columns();
};
