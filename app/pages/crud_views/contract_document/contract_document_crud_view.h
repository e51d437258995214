#pragma once

#include "pages/crud_views/contract_document/contract_document_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

// A long content makes the whole editor scroll.
class ContractDocumentCrudView : public CrudView<ContractDocumentCrudCubit> {
 public:
  explicit ContractDocumentCrudView(bool addMode, Item item = nullptr, QWidget* parent = nullptr)
      : CrudView(addMode, std::move(item), {.scrollable = true}, parent) {}
};
