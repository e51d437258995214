#pragma once

#include "models/consumable_material.h"
#include "pages/crud_views/crud_state.h"

using ConsumableMaterialCrudStatus = CrudStatus;
using ConsumableMaterialCrudState = CrudState<ConsumableMaterial>;
