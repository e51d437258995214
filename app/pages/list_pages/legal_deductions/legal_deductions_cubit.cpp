/*
 * Legal deduction rights and search: year 7 matches only the query "7", while the linked credit's
 * type matches any text it contains.
 */
#include "pages/list_pages/legal_deductions/legal_deductions_cubit.h"

using F = SearchFields<LegalDeduction>;

LegalDeductionsCubit::LegalDeductionsCubit()
    : RegisterListCubit(&Permission::legalDeduction,
                        {.exact = {F::integer(&LegalDeduction::year)},
                         .contained = {F::linkedText(&LegalDeduction::credit, &Credit::type)}}) {}
