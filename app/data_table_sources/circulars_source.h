#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/circular.h"

// The rows of the circulars' list.
class CircularsSource : public CustomDataTableSource<Circular> {
 public:
  CircularsSource(std::shared_ptr<Items> items, ItemTap onItemTap);
};
