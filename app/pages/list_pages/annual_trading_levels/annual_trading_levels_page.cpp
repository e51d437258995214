#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

AnnualTradingLevelsPage::AnnualTradingLevelsPage(QWidget* parent)
    : ListPage("annualTradingLevelsPage", texts.annualTradingLevels,
               mediumColumns({texts.year, texts.level, texts.amountMillionRials}), parent) {}
