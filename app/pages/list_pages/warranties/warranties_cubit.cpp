/*
 * Builds the warranty register's state holder: rights through Permission::warranty, only the name
 * searched, as contained text.
 */
#include "pages/list_pages/warranties/warranties_cubit.h"

using F = SearchFields<Warranty>;

WarrantiesCubit::WarrantiesCubit()
    : RegisterListCubit(&Permission::warranty,
                        {.exact = {}, .contained = F::texts({&Warranty::name})}) {}
