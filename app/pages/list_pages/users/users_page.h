#pragma once

#include "pages/crud_views/user/user_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/users/users_cubit.h"

// The list of the staff particulars.
class UsersPage : public ListPage<UsersCubit> {
 public:
  explicit UsersPage(QWidget* parent = nullptr);
};
