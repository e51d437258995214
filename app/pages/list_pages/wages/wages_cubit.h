/*
 * Declares the wage register's state holder over Wage, WagesSource and WageDatabase.
 */
#pragma once

#include "data_table_sources/wages_source.h"
#include "database/wage_database.h"
#include "pages/list_pages/register_list_cubit.h"

class WagesCubit : public RegisterListCubit<Wage, WagesSource, WageDatabase> {
 public:
  WagesCubit();
};
