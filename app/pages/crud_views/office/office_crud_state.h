#pragma once

#include "models/office.h"
#include "pages/crud_views/crud_state.h"

using OfficeCrudStatus = CrudStatus;
using OfficeCrudState = CrudState<Office>;
