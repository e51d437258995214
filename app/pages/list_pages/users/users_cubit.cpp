/*
 * Builds the staff register's state holder: rights through Permission::user, personnel number
 * exact, first name, last name and rank contained.
 */
#include "pages/list_pages/users/users_cubit.h"

using F = SearchFields<User>;

UsersCubit::UsersCubit()
    : RegisterListCubit(&Permission::user,
                        {.exact = F::texts({&User::personnelNumber}),
                         .contained = F::texts({&User::firstName, &User::lastName, &User::rank})}) {
}
