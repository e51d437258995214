#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/office.h"

// The rows of the deputy offices' list.
class OfficesSource : public CustomDataTableSource<Office> {
 public:
  OfficesSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Office>> columns();
};
