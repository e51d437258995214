#pragma once

#include "models/circular.h"
#include "pages/crud_views/crud_state.h"

using CircularCrudStatus = CrudStatus;

// The family's state, but a copy keeps the warning text unless it names a new one: a
// warning stays the state's text until the next warning.
struct CircularCrudState : CrudState<Circular, CircularCrudState> {
  CircularCrudState copyWith(Status status, Changes changes = {}) const {
    const bool newWarning = changes.warningMessage.has_value();
    CircularCrudState next = CrudState::copyWith(status, std::move(changes));
    if (!newWarning)
      next.warningMessage = warningMessage;
    return next;
  }
};
