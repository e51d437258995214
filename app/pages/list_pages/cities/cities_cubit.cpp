/*
 * City rights, and a case-sensitive search on names containing the query.
 */
#include "pages/list_pages/cities/cities_cubit.h"

using F = SearchFields<City>;

CitiesCubit::CitiesCubit()
    : RegisterListCubit(&Permission::city, {.exact = {}, .contained = F::texts({&City::name})}) {}
