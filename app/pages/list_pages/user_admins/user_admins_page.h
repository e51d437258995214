/*
 * Declares the administrators' list page as a ListPage driven by UserAdminsCubit, with the
 * administrator editor's header.
 */
#pragma once

#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/user_admins/user_admins_cubit.h"

// The list of the system administrators.
class UserAdminsPage : public ListPage<UserAdminsCubit> {
 public:
  explicit UserAdminsPage(QWidget* parent = nullptr);
};
