/*
 * Plain Contract register; the extern template keeps including files from instantiating its base.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/contract.h"

extern template class CustomDatabase<Contract>;

class ContractDatabase : public CustomDatabase<Contract> {
 public:
  ContractDatabase();
};
