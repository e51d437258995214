/*
 * Contract document list state: its right, and a search on the document name or on its linked
 * contract's first type.
 */
#include "pages/list_pages/contract_documents/contract_documents_cubit.h"

using F = SearchFields<ContractDocument>;

ContractDocumentsCubit::ContractDocumentsCubit()
    : RegisterListCubit(
          &Permission::contractDocument,
          {.exact = {},
           .contained = {F::text(&ContractDocument::name),
                         F::linkedText(&ContractDocument::contract, &Contract::firstType)}}) {}
