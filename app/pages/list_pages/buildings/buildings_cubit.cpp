/*
 * Buildings list state: building rights, and a search on names that contain the query.
 */
#include "pages/list_pages/buildings/buildings_cubit.h"

using F = SearchFields<Building>;

BuildingsCubit::BuildingsCubit()
    : RegisterListCubit(&Permission::building,
                        {.exact = {}, .contained = F::texts({&Building::name})}) {}
