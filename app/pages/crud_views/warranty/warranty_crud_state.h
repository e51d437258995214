#pragma once

#include "models/warranty.h"
#include "pages/crud_views/crud_state.h"

using WarrantyCrudStatus = CrudStatus;
using WarrantyCrudState = CrudState<Warranty>;
