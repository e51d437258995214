#pragma once

#include "pages/list_pages/accounts/accounts_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the bank accounts.
class AccountsPage : public ListPage<AccountsCubit> {
 public:
  explicit AccountsPage(QWidget* parent = nullptr);
};
