/*
 * Ties the circulars list to the Circular record, its table source and its database.
 */
#pragma once

#include "data_table_sources/circulars_source.h"
#include "database/circular_database.h"
#include "pages/list_pages/register_list_cubit.h"

class CircularsCubit : public RegisterListCubit<Circular, CircularsSource, CircularDatabase> {
 public:
  CircularsCubit();
};
