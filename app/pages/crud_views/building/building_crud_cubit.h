/*
 * Building editor: a single name field with the building-name label, and rights from the building
 * section.
 */
#pragma once

#include "database/building_database.h"
#include "pages/crud_views/building/building_crud_state.h"
#include "pages/crud_views/name_crud_cubit.h"

class BuildingCrudCubit : public NameCrudCubit<Building, BuildingDatabase> {
 public:
  BuildingCrudCubit() : NameCrudCubit(R::strings().buildingName, &Permission::building) {}
};
