#pragma once

#include "models/credit.h"
#include "pages/crud_views/crud_state.h"

using CreditCrudStatus = CrudStatus;
using CreditCrudState = CrudState<Credit>;
