/*
 * Declares the offices register's state holder over Office records, OfficesSource and
 * OfficeDatabase.
 */
#pragma once

#include "data_table_sources/offices_source.h"
#include "database/office_database.h"
#include "pages/list_pages/register_list_cubit.h"

class OfficesCubit : public RegisterListCubit<Office, OfficesSource, OfficeDatabase> {
 public:
  OfficesCubit();
};
