#pragma once

#include "models/abstract/record.h"
#include "models/contract.h"

// A document of a contract.
class ContractDocument : public Record<ContractDocument, 6> {
 public:
  Integer contractId;
  // The contract of contractId, filled in by the database; never stored.
  std::shared_ptr<Contract> contract;
  Text name, content;
};

class ContractDocumentAdapter : public RecordAdapter<ContractDocument> {};
