#pragma once

#include "pages/crud_views/account/account_crud_view.h"
#include "pages/list_pages/accounts/accounts_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the bank accounts.
class AccountsPage : public ListPage<AccountsCubit> {
 public:
  explicit AccountsPage(QWidget* parent = nullptr);
};
