/*
 * Builds the prepayments register's state holder: rights through Permission::prepayment, contract
 * title percent and year as exact integers, contract title as contained text.
 */
#include "pages/list_pages/prepayments/prepayments_cubit.h"

using F = SearchFields<Prepayment>;

PrepaymentsCubit::PrepaymentsCubit()
    : RegisterListCubit(
          &Permission::prepayment,
          {.exact = {F::integer(&Prepayment::contractTitlePercent), F::integer(&Prepayment::year)},
           .contained = F::texts({&Prepayment::contractTitle})}) {}
