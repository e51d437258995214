/*
 * Ties the contract documents list to the ContractDocument record, its table source and its
 * database through RegisterListCubit.
 */
#pragma once

#include "data_table_sources/contract_documents_source.h"
#include "database/contract_document_database.h"
#include "pages/list_pages/register_list_cubit.h"

class ContractDocumentsCubit : public RegisterListCubit<ContractDocument, ContractDocumentsSource,
                                                        ContractDocumentDatabase> {
 public:
  ContractDocumentsCubit();
};
