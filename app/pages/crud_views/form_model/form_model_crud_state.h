#pragma once

#include "models/form_model.h"
#include "pages/crud_views/crud_state.h"

using FormModelCrudStatus = CrudStatus;
using FormModelCrudState = CrudState<FormModel>;
