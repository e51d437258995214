/*
 * Compiles CustomDatabase<ContractDocument> here; the constructor passes the box name up through
 * RelinkingDatabase.
 */
#include "database/contract_document_database.h"

#include "models/register_traits.h"

template class CustomDatabase<ContractDocument>;

ContractDocumentDatabase::ContractDocumentDatabase()
    : RelinkingDatabase(registerBoxName<ContractDocument>()) {}
