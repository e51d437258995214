#pragma once

#include "models/building.h"
#include "pages/crud_views/crud_state.h"

using BuildingCrudStatus = CrudStatus;
using BuildingCrudState = CrudState<Building>;
