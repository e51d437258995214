#include "database/contract_document_database.h"

template class CustomDatabase<ContractDocument>;

ContractDocumentDatabase::ContractDocumentDatabase()
    : RelinkingDatabase(QStringLiteral("contract_document")) {}
