/*
 * Contract document editor: a contract-type choice, a name and a multi-line content. The template
 * arguments name the state's list of contracts, the two document members that hold the link, and
 * the contract member whose values the choice offers and matches on. Rights come from the
 * contract-document section.
 */
#pragma once

#include "database/contract_database.h"
#include "database/contract_document_database.h"
#include "pages/crud_views/contract_document/contract_document_crud_state.h"
#include "pages/crud_views/linking_crud_cubit.h"

// A named document linked to the newest contract of the first type chosen.
class ContractDocumentCrudCubit
    : public LinkingCrudCubit<ContractDocument, ContractDocumentDatabase, ContractDocumentCrudState,
                              ContractDatabase, &ContractDocumentCrudState::contracts,
                              &ContractDocument::contractId, &ContractDocument::contract,
                              &Contract::firstType> {
 public:
  static constexpr auto contractFirstTypeValidator = &Validators::choiceRequired;
  // Name and content use notEmpty, not the notBlank that other editors use.
  static constexpr auto nameValidator = &Validators::notEmpty;
  static constexpr auto contentValidator = &Validators::notEmpty;

  ContractDocumentCrudCubit()
      : LinkingCrudCubit(
            &Permission::contractDocument,
            {"contractFirstType", R::strings().contractType, contractFirstTypeValidator},
            {Field::text("name", R::strings().name, &ContractDocument::name, nameValidator),
             Field::multiLine("content", R::strings().content, &ContractDocument::content,
                              contentValidator)}) {}
};
