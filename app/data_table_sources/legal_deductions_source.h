#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/legal_deduction.h"

// The rows of the legal deductions of projects' list.
class LegalDeductionsSource : public CustomDataTableSource<LegalDeduction> {
 public:
  LegalDeductionsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<LegalDeduction>> columns();
};
