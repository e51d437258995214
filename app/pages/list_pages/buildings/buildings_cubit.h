/*
 * Ties the buildings list to the Building record, its table source and its database.
 */
#pragma once

#include "data_table_sources/buildings_source.h"
#include "database/building_database.h"
#include "pages/list_pages/register_list_cubit.h"

class BuildingsCubit : public RegisterListCubit<Building, BuildingsSource, BuildingDatabase> {
 public:
  BuildingsCubit();
};
