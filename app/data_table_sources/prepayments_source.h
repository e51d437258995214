#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/prepayment.h"

// The rows of the prepayment percentages' list.
class PrepaymentsSource : public CustomDataTableSource<Prepayment> {
 public:
  PrepaymentsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Prepayment>> columns();
};
