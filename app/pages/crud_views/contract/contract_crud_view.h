/*
 * Contract editor view: the generic CRUD view over ContractCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/contract/contract_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class ContractCrudView : public CrudView<ContractCrudCubit> {
 public:
  using CrudView::CrudView;
};
