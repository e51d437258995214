/*
 * Contract list state: contract rights, and a search matching text contained in any of the three
 * type fields.
 */
#include "pages/list_pages/contracts/contracts_cubit.h"

using F = SearchFields<Contract>;

ContractsCubit::ContractsCubit()
    : RegisterListCubit(&Permission::contract,
                        {.exact = {},
                         .contained = F::texts({&Contract::firstType, &Contract::secondType,
                                                &Contract::thirdType})}) {}
