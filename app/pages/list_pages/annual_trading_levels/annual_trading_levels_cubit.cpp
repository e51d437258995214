/*
 * Annual trading level list state: its right, and a search on level, year or price text containing
 * the query.
 */
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_cubit.h"

using F = SearchFields<AnnualTradingLevel>;

// textForm reads a missing value as "null", so the query "nul" finds every level with any of these
// fields unset.
AnnualTradingLevelsCubit::AnnualTradingLevelsCubit()
    : RegisterListCubit(&Permission::annualTradingLevel,
                        {.exact = {},
                         .contained = {F::textForm(&AnnualTradingLevel::tradingLevel),
                                       F::textForm(&AnnualTradingLevel::year),
                                       F::textForm(&AnnualTradingLevel::price)}}) {}
