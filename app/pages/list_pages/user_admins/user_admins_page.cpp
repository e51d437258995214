/*
 * Builds the administrators' list page under the object name userAdminsPage.
 */
#include "pages/list_pages/user_admins/user_admins_page.h"

UserAdminsPage::UserAdminsPage(QWidget* parent) : ListPage("userAdminsPage", parent) {}
