/*
 * Builds the contract documents' table source from a fixed column list. The type column reads
 * firstType through each document's contract member, not from a field of the document.
 */
#include "data_table_sources/contract_documents_source.h"

#include "r.h"

using C = Columns<ContractDocument>;

std::vector<SourceColumn<ContractDocument>> ContractDocumentsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &ContractDocument::name),
          C::linkedText(t.type, &ContractDocument::contract, &Contract::firstType)};
}

ContractDocumentsSource::ContractDocumentsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
