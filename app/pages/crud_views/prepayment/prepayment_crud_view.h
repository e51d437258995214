/*
 * Editor view of prepayments, using CrudView's default options.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/prepayment/prepayment_crud_cubit.h"

class PrepaymentCrudView : public CrudView<PrepaymentCrudCubit> {
 public:
  using CrudView::CrudView;
};
