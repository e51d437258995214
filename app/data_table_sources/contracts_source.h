#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/contract.h"

// The rows of the contracts' list.
class ContractsSource : public CustomDataTableSource<Contract> {
 public:
  ContractsSource(std::shared_ptr<Items> items, ItemTap onItemTap);
};
