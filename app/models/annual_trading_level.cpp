/*
 * Lists the trading level's three own fields, stored at layout indices 3, 4 and 5.
 */
#include "models/annual_trading_level.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(AnnualTradingLevel, year, tradingLevel, price);
