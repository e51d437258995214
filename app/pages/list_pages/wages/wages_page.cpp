#include "pages/list_pages/wages/wages_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

WagesPage::WagesPage(QWidget* parent)
    : ListPage("wagesPage", texts.wages,
               mediumColumns({texts.name, texts.unit, texts.price, texts.totalPrice}), parent) {}
