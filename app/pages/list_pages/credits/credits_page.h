/*
 * Declares the credits page; the crud view include supplies the editor its ListPage opens.
 */
#pragma once

#include "pages/crud_views/credit/credit_crud_view.h"
#include "pages/list_pages/credits/credits_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the credits.
class CreditsPage : public ListPage<CreditsCubit> {
 public:
  explicit CreditsPage(QWidget* parent = nullptr);
};
