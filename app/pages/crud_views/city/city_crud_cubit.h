/*
 * City editor: one name field with the city-name label, and rights from the city section.
 */
#pragma once

#include "database/city_database.h"
#include "pages/crud_views/city/city_crud_state.h"
#include "pages/crud_views/name_crud_cubit.h"

class CityCrudCubit : public NameCrudCubit<City, CityDatabase> {
 public:
  CityCrudCubit() : NameCrudCubit(R::strings().cityName, &Permission::city) {}
};
