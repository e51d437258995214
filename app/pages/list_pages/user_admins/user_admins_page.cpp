#include "pages/list_pages/user_admins/user_admins_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

UserAdminsPage::UserAdminsPage(QWidget* parent)
    : ListPage("userAdminsPage", texts.userAdmins,
               mediumColumns({texts.firstName, texts.lastName, texts.username}), parent) {}
