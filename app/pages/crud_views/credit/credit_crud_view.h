/*
 * Credit editor view: the generic CRUD view over CreditCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/credit/credit_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class CreditCrudView : public CrudView<CreditCrudCubit> {
 public:
  using CrudView::CrudView;
};
