#pragma once

#include "pages/crud_views/legal_deduction/legal_deduction_crud_view.h"
#include "pages/list_pages/legal_deductions/legal_deductions_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the legal deductions of projects.
class LegalDeductionsPage : public ListPage<LegalDeductionsCubit> {
 public:
  explicit LegalDeductionsPage(QWidget* parent = nullptr);
};
