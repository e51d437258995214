#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/annual_trading_level.h"

// The rows of the annual government trading levels' list.
class AnnualTradingLevelsSource : public CustomDataTableSource<AnnualTradingLevel> {
 public:
  AnnualTradingLevelsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<AnnualTradingLevel>> columns();
};
