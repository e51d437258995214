/*
 * Ties the cities list to the City record, its table source and its database.
 */
#pragma once

#include "data_table_sources/cities_source.h"
#include "database/city_database.h"
#include "pages/list_pages/register_list_cubit.h"

class CitiesCubit : public RegisterListCubit<City, CitiesSource, CityDatabase> {
 public:
  CitiesCubit();
};
