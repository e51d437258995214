#pragma once

#include "pages/crud_views/annual_trading_level/annual_trading_level_crud_view.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the annual government trading levels.
class AnnualTradingLevelsPage : public ListPage<AnnualTradingLevelsCubit> {
 public:
  explicit AnnualTradingLevelsPage(QWidget* parent = nullptr);
};
