#include "database/annual_trading_level_database.h"

template class CustomDatabase<AnnualTradingLevel>;

AnnualTradingLevelDatabase::AnnualTradingLevelDatabase()
    : CustomDatabase(QStringLiteral("annualTradingLevel")) {}
