/*
 * Builds the staff list page under the object name usersPage.
 */
#include "pages/list_pages/users/users_page.h"

UsersPage::UsersPage(QWidget* parent) : ListPage("usersPage", parent) {}
