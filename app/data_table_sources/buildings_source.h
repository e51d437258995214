#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/building.h"

// The rows of the execution buildings' list.
class BuildingsSource : public CustomDataTableSource<Building> {
 public:
  BuildingsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Building>> columns();
};
