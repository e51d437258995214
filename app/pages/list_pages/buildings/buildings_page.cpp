#include "pages/list_pages/buildings/buildings_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

BuildingsPage::BuildingsPage(QWidget* parent)
    : ListPage("buildingsPage", texts.buildings, {{texts.name, ColumnWidth::large}}, parent) {}
