/*
 * Ties the contracts list to the Contract record, its table source and its database.
 */
#pragma once

#include "data_table_sources/contracts_source.h"
#include "database/contract_database.h"
#include "pages/list_pages/register_list_cubit.h"

class ContractsCubit : public RegisterListCubit<Contract, ContractsSource, ContractDatabase> {
 public:
  ContractsCubit();
};
