#pragma once

#include "pages/list_pages/legal_deductions/legal_deductions_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the legal deductions of projects.
class LegalDeductionsPage : public ListPage<LegalDeductionsCubit> {
 public:
  explicit LegalDeductionsPage(QWidget* parent = nullptr);
};
