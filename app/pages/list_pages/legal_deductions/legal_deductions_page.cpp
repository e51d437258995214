#include "pages/list_pages/legal_deductions/legal_deductions_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

LegalDeductionsPage::LegalDeductionsPage(QWidget* parent)
    : ListPage("legalDeductionsPage", texts.legalDeductions,
               mediumColumns({texts.year, texts.creditType}), parent) {}
