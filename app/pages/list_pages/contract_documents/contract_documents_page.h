/*
 * Declares the contract documents page; the crud view include gives its ListPage the editor pushed
 * for adding or opening a document.
 */
#pragma once

#include "pages/crud_views/contract_document/contract_document_crud_view.h"
#include "pages/list_pages/contract_documents/contract_documents_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the contract documents.
class ContractDocumentsPage : public ListPage<ContractDocumentsCubit> {
 public:
  explicit ContractDocumentsPage(QWidget* parent = nullptr);
};
