#include "pages/list_pages/circulars/circulars_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

CircularsPage::CircularsPage(QWidget* parent)
    : ListPage("circularsPage", texts.circulars,
               mediumColumns({texts.name, texts.number, texts.date}), parent) {}
