/*
 * Declares ContractDocument's stored fields for the record codec, leaving out the contract, which
 * is filled in and never stored.
 */
#include "models/contract_document.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(ContractDocument, contractId, name, content);
