/*
 * Declares the warranty register's state holder over Warranty records, WarrantiesSource and
 * WarrantyDatabase.
 */
#pragma once

#include "data_table_sources/warranties_source.h"
#include "database/warranty_database.h"
#include "pages/list_pages/register_list_cubit.h"

class WarrantiesCubit : public RegisterListCubit<Warranty, WarrantiesSource, WarrantyDatabase> {
 public:
  WarrantiesCubit();
};
