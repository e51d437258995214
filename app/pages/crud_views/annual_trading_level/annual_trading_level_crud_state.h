#pragma once

#include <optional>

#include "models/annual_trading_level.h"
#include "pages/crud_views/crud_state.h"

using AnnualTradingLevelCrudStatus = CrudStatus;

// The family's state and the label of the price field, which follows the chosen level;
// none until a known level has been chosen.
struct AnnualTradingLevelCrudState : CrudState<AnnualTradingLevel, AnnualTradingLevelCrudState> {
  std::optional<QString> priceLabelText;

  AnnualTradingLevelCrudState copyWith(Status status, Changes changes = {},
                                       std::optional<QString> priceLabelText = {}) const {
    AnnualTradingLevelCrudState next = CrudState::copyWith(status, std::move(changes));
    if (priceLabelText)
      next.priceLabelText = std::move(priceLabelText);
    return next;
  }
};
