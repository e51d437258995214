#include "pages/list_pages/offices/offices_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

OfficesPage::OfficesPage(QWidget* parent)
    : ListPage("officesPage", texts.offices,
               mediumColumns({texts.name, texts.bossName, texts.rank, texts.date}), parent) {}
