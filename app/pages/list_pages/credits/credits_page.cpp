#include "pages/list_pages/credits/credits_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

CreditsPage::CreditsPage(QWidget* parent)
    : ListPage("creditsPage", mediumColumns({texts.type, texts.supplyPlace, texts.group}), parent) {
}
