/*
 * Plain Building register; the extern template keeps including files from instantiating its base.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/building.h"

extern template class CustomDatabase<Building>;

class BuildingDatabase : public CustomDatabase<Building> {
 public:
  BuildingDatabase();
};
