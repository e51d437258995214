/*
 * Builds the wage register's state holder: rights through Permission::wage, price and total price
 * exact, name and unit contained.
 */
#include "pages/list_pages/wages/wages_cubit.h"

using F = SearchFields<Wage>;

WagesCubit::WagesCubit()
    : RegisterListCubit(&Permission::wage, {.exact = F::texts({&Wage::price, &Wage::totalPrice}),
                                            .contained = F::texts({&Wage::name, &Wage::unit})}) {}
