#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/account.h"

// The rows of the bank accounts' list.
class AccountsSource : public CustomDataTableSource<Account> {
 public:
  AccountsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<Account>> columns();
};
