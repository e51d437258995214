#include "database/contract_database.h"

template class CustomDatabase<Contract>;

ContractDatabase::ContractDatabase() : CustomDatabase(QStringLiteral("contract")) {}
