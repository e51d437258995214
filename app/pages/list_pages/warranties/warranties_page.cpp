#include "pages/list_pages/warranties/warranties_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

WarrantiesPage::WarrantiesPage(QWidget* parent)
    : ListPage("warrantiesPage", texts.warranties, {{texts.name, ColumnWidth::large}}, parent) {}
