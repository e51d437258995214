/*
 * The accounts page; its ListPage base starts the first load while being constructed.
 */
#include "pages/list_pages/accounts/accounts_page.h"

AccountsPage::AccountsPage(QWidget* parent) : ListPage("accountsPage", parent) {}
