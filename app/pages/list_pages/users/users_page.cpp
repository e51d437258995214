#include "pages/list_pages/users/users_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

UsersPage::UsersPage(QWidget* parent)
    : ListPage("usersPage", texts.users,
               mediumColumns({texts.firstName, texts.lastName, texts.rank, texts.personnelNumber}),
               parent) {}
