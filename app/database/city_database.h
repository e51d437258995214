/*
 * Plain City register; the extern template keeps including files from instantiating its base.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/city.h"

extern template class CustomDatabase<City>;

class CityDatabase : public CustomDatabase<City> {
 public:
  CityDatabase();
};
