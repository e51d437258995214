/*
 * Ties the credits list to the Credit record, its source and its database.
 */
#pragma once

#include "data_table_sources/credits_source.h"
#include "database/credit_database.h"
#include "pages/list_pages/register_list_cubit.h"

class CreditsCubit : public RegisterListCubit<Credit, CreditsSource, CreditDatabase> {
 public:
  CreditsCubit();
};
