/*
 * The buildings page; constructing it builds its cubit and runs the first load.
 */
#include "pages/list_pages/buildings/buildings_page.h"

BuildingsPage::BuildingsPage(QWidget* parent) : ListPage("buildingsPage", parent) {}
