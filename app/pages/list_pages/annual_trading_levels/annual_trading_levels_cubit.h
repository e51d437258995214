/*
 * Ties the annual trading levels list to its record, its table source and its database, all
 * through RegisterListCubit.
 */
#pragma once

#include "data_table_sources/annual_trading_levels_source.h"
#include "database/annual_trading_level_database.h"
#include "pages/list_pages/register_list_cubit.h"

class AnnualTradingLevelsCubit
    : public RegisterListCubit<AnnualTradingLevel, AnnualTradingLevelsSource,
                               AnnualTradingLevelDatabase> {
 public:
  AnnualTradingLevelsCubit();
};
