/*
 * Contract document editor view: the generic CRUD view, with its constructors inherited.
 */
#pragma once

#include "pages/crud_views/contract_document/contract_document_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class ContractDocumentCrudView : public CrudView<ContractDocumentCrudCubit> {
 public:
  using CrudView::CrudView;
};
