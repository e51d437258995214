/*
 * The credits page; its base runs the first load at construction.
 */
#include "pages/list_pages/credits/credits_page.h"

CreditsPage::CreditsPage(QWidget* parent) : ListPage("creditsPage", parent) {}
