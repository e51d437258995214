/*
 * Declares the contracts page; the crud view include supplies the editor ListPage pushes.
 */
#pragma once

#include "pages/crud_views/contract/contract_crud_view.h"
#include "pages/list_pages/contracts/contracts_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the contracts.
class ContractsPage : public ListPage<ContractsCubit> {
 public:
  explicit ContractsPage(QWidget* parent = nullptr);
};
