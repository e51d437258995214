#include "pages/list_pages/cities/cities_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

CitiesPage::CitiesPage(QWidget* parent)
    : ListPage("citiesPage", texts.cities, {{texts.name, ColumnWidth::large}}, parent) {}
