/*
 * Declares the prepayments list page as a ListPage driven by PrepaymentsCubit, bringing in the
 * prepayment editor's header with it.
 */
#pragma once

#include "pages/crud_views/prepayment/prepayment_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/prepayments/prepayments_cubit.h"

// The list of the prepayment percentages.
class PrepaymentsPage : public ListPage<PrepaymentsCubit> {
 public:
  explicit PrepaymentsPage(QWidget* parent = nullptr);
};
