#include "pages/list_pages/prepayments/prepayments_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

PrepaymentsPage::PrepaymentsPage(QWidget* parent)
    : ListPage("prepaymentsPage", texts.prepayments,
               {{texts.year, ColumnWidth::medium},
                {texts.contractTitle, ColumnWidth::large},
                {texts.percentAmount, ColumnWidth::medium}},
               parent) {}
