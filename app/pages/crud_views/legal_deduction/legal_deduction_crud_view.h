/*
 * Editor view of legal deductions, using CrudView's default options.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/legal_deduction/legal_deduction_crud_cubit.h"

class LegalDeductionCrudView : public CrudView<LegalDeductionCrudCubit> {
 public:
  using CrudView::CrudView;
};
