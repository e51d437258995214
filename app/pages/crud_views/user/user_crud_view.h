/*
 * Gives staff records the generic CRUD view over UserCrudCubit, constructors included.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/user/user_crud_cubit.h"

class UserCrudView : public CrudView<UserCrudCubit> {
 public:
  using CrudView::CrudView;
};
