/*
 * The legal deductions page; its base loads the register at once.
 */
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"

LegalDeductionsPage::LegalDeductionsPage(QWidget* parent)
    : ListPage("legalDeductionsPage", parent) {}
