/*
 * Circular rights and search: number 12 matches the query "12" but not "1", while name and date
 * match any text they contain.
 */
#include "pages/list_pages/circulars/circulars_cubit.h"

using F = SearchFields<Circular>;

CircularsCubit::CircularsCubit()
    : RegisterListCubit(&Permission::circular,
                        {.exact = {F::integer(&Circular::number)},
                         .contained = F::texts({&Circular::name, &Circular::date})}) {}
