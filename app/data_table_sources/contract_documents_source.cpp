#include "data_table_sources/contract_documents_source.h"

using C = Columns<ContractDocument>;

ContractDocumentsSource::ContractDocumentsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&ContractDocument::name),
                             C::linkedText(&ContractDocument::contract, &Contract::firstType)}) {}
