#pragma once

#include "models/city.h"
#include "pages/crud_views/crud_state.h"

using CityCrudStatus = CrudStatus;
using CityCrudState = CrudState<City>;
