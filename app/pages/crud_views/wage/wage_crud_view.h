/*
 * Gives wage records the generic CRUD view over WageCrudCubit, constructors included.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/wage/wage_crud_cubit.h"

class WageCrudView : public CrudView<WageCrudCubit> {
 public:
  using CrudView::CrudView;
};
