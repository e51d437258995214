/*
 * Credit rights, and a search on type, supply place or group text containing the query.
 */
#include "pages/list_pages/credits/credits_cubit.h"

using F = SearchFields<Credit>;

CreditsCubit::CreditsCubit()
    : RegisterListCubit(
          &Permission::credit,
          {.exact = {},
           .contained = F::texts({&Credit::type, &Credit::supplyPlace, &Credit::group})}) {}
