#pragma once

#include <optional>

#include "models/contract.h"
#include "pages/crud_views/crud_state.h"

using ContractCrudStatus = CrudStatus;

// The family's state and whether the third type is part of the form: only while the first
// type last chosen or shown is "امانی".
struct ContractCrudState : CrudState<Contract, ContractCrudState> {
  bool enableThirdType = false;

  ContractCrudState copyWith(Status status, Changes changes = {},
                             std::optional<bool> enableThirdType = {}) const {
    ContractCrudState next = CrudState::copyWith(status, std::move(changes));
    if (enableThirdType)
      next.enableThirdType = *enableThirdType;
    return next;
  }
};
