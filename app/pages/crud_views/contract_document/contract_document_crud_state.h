#pragma once

#include "models/contract_document.h"
#include "pages/crud_views/crud_state.h"
#include "pages/crud_views/linking_crud_cubit.h"

using ContractDocumentCrudStatus = CrudStatus;

// The family's state and every contract, whose first types the type choice offers.
struct ContractDocumentCrudState : CrudState<ContractDocument, ContractDocumentCrudState> {
  LoadedRecords<Contract> contracts = noLoadedRecords<Contract>();
};
