/*
 * Consumable material list state: its right, and a search whose query must appear within name,
 * unit, rank or total price, as stored text.
 */
#include "pages/list_pages/consumable_materials/consumable_materials_cubit.h"

using F = SearchFields<ConsumableMaterial>;

ConsumableMaterialsCubit::ConsumableMaterialsCubit()
    : RegisterListCubit(
          &Permission::consumableMaterial,
          {.exact = {},
           .contained = F::texts({&ConsumableMaterial::name, &ConsumableMaterial::unit,
                                  &ConsumableMaterial::rank, &ConsumableMaterial::totalPrice})}) {}
