#pragma once

#include "models/legal_deduction.h"
#include "pages/crud_views/crud_state.h"
#include "pages/crud_views/linking_crud_cubit.h"

using LegalDeductionCrudStatus = CrudStatus;

// The family's state and every credit, whose types the type choice offers.
struct LegalDeductionCrudState : CrudState<LegalDeduction, LegalDeductionCrudState> {
  LoadedRecords<Credit> credits = noLoadedRecords<Credit>();
};
