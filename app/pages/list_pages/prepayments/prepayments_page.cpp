/*
 * Builds the prepayments list page under the object name prepaymentsPage.
 */
#include "pages/list_pages/prepayments/prepayments_page.h"

PrepaymentsPage::PrepaymentsPage(QWidget* parent) : ListPage("prepaymentsPage", parent) {}
