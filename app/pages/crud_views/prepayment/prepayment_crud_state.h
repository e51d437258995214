#pragma once

#include <optional>

#include "models/prepayment.h"
#include "pages/crud_views/crud_state.h"

using PrepaymentCrudStatus = CrudStatus;

// The family's state and whether the three installments are part of the form: only while
// the contract title is "پروژه".
struct PrepaymentCrudState : CrudState<Prepayment, PrepaymentCrudState> {
  bool installmentsEnable = false;

  PrepaymentCrudState copyWith(Status status, Changes changes = {},
                               std::optional<bool> installmentsEnable = {}) const {
    PrepaymentCrudState next = CrudState::copyWith(status, std::move(changes));
    if (installmentsEnable)
      next.installmentsEnable = *installmentsEnable;
    return next;
  }
};
