#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/circular.h"

// The rows of the circulars' list.
class CircularsSource : public CustomDataTableSource<Circular> {
 public:
  CircularsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Circular>> columns();
};
