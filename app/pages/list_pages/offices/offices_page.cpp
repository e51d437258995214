/*
 * Builds the offices list page under the object name officesPage.
 */
#include "pages/list_pages/offices/offices_page.h"

OfficesPage::OfficesPage(QWidget* parent) : ListPage("officesPage", parent) {}
