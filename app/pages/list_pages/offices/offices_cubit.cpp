/*
 * Builds the offices register's state holder: rights through Permission::office, an empty exact
 * list, and name, boss name, rank and date as contained texts.
 */
#include "pages/list_pages/offices/offices_cubit.h"

using F = SearchFields<Office>;

OfficesCubit::OfficesCubit()
    : RegisterListCubit(&Permission::office,
                        {.exact = {},
                         .contained = F::texts(
                             {&Office::name, &Office::bossName, &Office::rank, &Office::date})}) {}
