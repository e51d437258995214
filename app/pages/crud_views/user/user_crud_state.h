#pragma once

#include "models/user.h"
#include "pages/crud_views/crud_state.h"

using UserCrudStatus = CrudStatus;
using UserCrudState = CrudState<User>;
