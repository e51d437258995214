/*
 * Declares the prepayments register's state holder over Prepayment records, PrepaymentsSource and
 * PrepaymentDatabase.
 */
#pragma once

#include "data_table_sources/prepayments_source.h"
#include "database/prepayment_database.h"
#include "pages/list_pages/register_list_cubit.h"

class PrepaymentsCubit
    : public RegisterListCubit<Prepayment, PrepaymentsSource, PrepaymentDatabase> {
 public:
  PrepaymentsCubit();
};
