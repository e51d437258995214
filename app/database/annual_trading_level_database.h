/*
 * Annual trading levels' register with no overrides; the extern template leaves instantiating the
 * base to its source file.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/annual_trading_level.h"

extern template class CustomDatabase<AnnualTradingLevel>;

class AnnualTradingLevelDatabase : public CustomDatabase<AnnualTradingLevel> {
 public:
  AnnualTradingLevelDatabase();
};
