#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/warranty.h"

// The rows of the guarantees' list.
class WarrantiesSource : public CustomDataTableSource<Warranty> {
 public:
  WarrantiesSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Warranty>> columns();
};
