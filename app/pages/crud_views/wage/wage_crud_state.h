#pragma once

#include "models/wage.h"
#include "pages/crud_views/crud_state.h"

using WageCrudStatus = CrudStatus;
using WageCrudState = CrudState<Wage>;
