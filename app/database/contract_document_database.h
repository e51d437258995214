/*
 * Documents refer to contracts through contractId. Listing them loads the contracts' register,
 * fills each document's contract member, and clears ids whose contract is gone.
 */
#pragma once

#include "database/abstract/relinking_database.h"
#include "database/contract_database.h"
#include "models/contract_document.h"

extern template class CustomDatabase<ContractDocument>;

// Lists each document with its contract attached.
class ContractDocumentDatabase
    : public RelinkingDatabase<ContractDocument, ContractDatabase, &ContractDocument::contractId,
                               &ContractDocument::contract> {
 public:
  ContractDocumentDatabase();
};
