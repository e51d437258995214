/*
 * Builds the warranties list page under the object name warrantiesPage.
 */
#include "pages/list_pages/warranties/warranties_page.h"

WarrantiesPage::WarrantiesPage(QWidget* parent) : ListPage("warrantiesPage", parent) {}
