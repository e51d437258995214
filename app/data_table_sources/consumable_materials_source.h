#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/consumable_material.h"

// The rows of the material types' list.
class ConsumableMaterialsSource : public CustomDataTableSource<ConsumableMaterial> {
 public:
  ConsumableMaterialsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<ConsumableMaterial>> columns();
};
