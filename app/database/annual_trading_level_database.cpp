/*
 * Compiles CustomDatabase<AnnualTradingLevel> once here and names the box through
 * registerBoxName<AnnualTradingLevel>().
 */
#include "database/annual_trading_level_database.h"

#include "models/register_traits.h"

template class CustomDatabase<AnnualTradingLevel>;

AnnualTradingLevelDatabase::AnnualTradingLevelDatabase()
    : CustomDatabase(registerBoxName<AnnualTradingLevel>()) {}
