#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/wage.h"

// The rows of the kinds of wage activity' list.
class WagesSource : public CustomDataTableSource<Wage> {
 public:
  WagesSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Wage>> columns();
};
