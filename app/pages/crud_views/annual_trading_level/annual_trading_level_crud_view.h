#pragma once

#include "pages/crud_views/annual_trading_level/annual_trading_level_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

// Its fields are spread over the line, the free space between them.
class AnnualTradingLevelCrudView : public CrudView<AnnualTradingLevelCrudCubit> {
 public:
  explicit AnnualTradingLevelCrudView(bool addMode, Item item = nullptr, QWidget* parent = nullptr)
      : CrudView(addMode, std::move(item), {.wrap = CrudFormLayout::Alignment::spaceBetween},
                 parent) {}
};
