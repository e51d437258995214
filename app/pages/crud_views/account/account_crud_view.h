/*
 * Account editor view: the generic CRUD view over AccountCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/account/account_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class AccountCrudView : public CrudView<AccountCrudCubit> {
 public:
  using CrudView::CrudView;
};
