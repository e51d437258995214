#pragma once

#include "models/user_admin.h"
#include "pages/crud_views/crud_state.h"

using UserAdminCrudStatus = CrudStatus;
using UserAdminCrudState = CrudState<UserAdmin>;
