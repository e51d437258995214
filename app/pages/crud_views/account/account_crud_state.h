#pragma once

#include "models/account.h"
#include "pages/crud_views/crud_state.h"

using AccountCrudStatus = CrudStatus;
using AccountCrudState = CrudState<Account>;
