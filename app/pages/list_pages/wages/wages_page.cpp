/*
 * Builds the wages list page under the object name wagesPage.
 */
#include "pages/list_pages/wages/wages_page.h"

WagesPage::WagesPage(QWidget* parent) : ListPage("wagesPage", parent) {}
