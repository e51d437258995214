#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/contract_document.h"

// The rows of the contract documents' list.
class ContractDocumentsSource : public CustomDataTableSource<ContractDocument> {
 public:
  ContractDocumentsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<ContractDocument>> columns();
};
