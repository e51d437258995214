#include "pages/list_pages/credits/credits_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

CreditsPage::CreditsPage(QWidget* parent)
    : ListPage("creditsPage", texts.credits,
               mediumColumns({texts.type, texts.supplyPlace, texts.group}), parent) {}
