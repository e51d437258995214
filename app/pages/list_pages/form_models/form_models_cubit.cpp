/*
 * Form model rights, and a search on name or usage text containing the query.
 */
#include "pages/list_pages/form_models/form_models_cubit.h"

using F = SearchFields<FormModel>;

FormModelsCubit::FormModelsCubit()
    : RegisterListCubit(
          &Permission::formModel,
          {.exact = {}, .contained = F::texts({&FormModel::name, &FormModel::usage})}) {}
