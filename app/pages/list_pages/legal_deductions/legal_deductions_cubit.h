/*
 * Ties the legal deductions list to the LegalDeduction record, its table source and its database.
 */
#pragma once

#include "data_table_sources/legal_deductions_source.h"
#include "database/legal_deduction_database.h"
#include "pages/list_pages/register_list_cubit.h"

class LegalDeductionsCubit
    : public RegisterListCubit<LegalDeduction, LegalDeductionsSource, LegalDeductionDatabase> {
 public:
  LegalDeductionsCubit();
};
