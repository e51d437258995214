/*
 * Passes the page's object name; ListPage loads the register before the first frame.
 */
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"

AnnualTradingLevelsPage::AnnualTradingLevelsPage(QWidget* parent)
    : ListPage("annualTradingLevelsPage", parent) {}
