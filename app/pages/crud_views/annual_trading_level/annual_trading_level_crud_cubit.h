#pragma once

#include "database/annual_trading_level_database.h"
#include "pages/crud_views/annual_trading_level/annual_trading_level_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

// The price is a ceiling for the large and medium levels and a floor for the small one;
// its label says so as soon as a level is chosen or shown. The price is stored as typed.
class AnnualTradingLevelCrudCubit
    : public RegisterCrudCubit<AnnualTradingLevel, AnnualTradingLevelDatabase,
                               AnnualTradingLevelCrudState> {
 public:
  static constexpr auto yearValidator = &Validators::notEmpty;
  static constexpr auto tradingLevelValidator = &Validators::choiceRequired;
  static constexpr auto priceValidator = &Validators::notEmpty;

  AnnualTradingLevelCrudCubit()
      : RegisterCrudCubit(
            &Permission::annualTradingLevel,
            {Field::digits("year", R::strings().year, &AnnualTradingLevel::year, yearValidator)
                 .withMaxLength(4),
             Field::choice("tradingLevel", R::strings().tradingLevel,
                           &AnnualTradingLevel::tradingLevel, tradingLevelValidator,
                           AnnualTradingLevel::getTradingLevels)
                 .onTextChanged([this](const QString& level, const CrudControllers&) {
                   onTradingLevelChanged(level);
                 }),
             Field::digits("price", R::strings().millionRials, &AnnualTradingLevel::price,
                           priceValidator)
                 .storedAsTyped()
                 .labelFrom([](const AnnualTradingLevelCrudState& state) {
                   return state.priceLabelText.value_or(R::strings().millionRials);
                 })}) {}

 private:
  // Any other text, the empty one included, leaves the label as it is.
  void onTradingLevelChanged(const QString& level) {
    const R::Strings& texts = R::strings();
    if (level == texts.large || level == texts.medium) {
      emitState(state().copyWith(Status::initItemData, {}, texts.millionRialsCeiling));
    } else if (level == texts.small) {
      emitState(state().copyWith(Status::initItemData, {}, texts.millionRialsFloor));
    }
  }
};
