/*
 * Consumable material editor: name, unit, rank and total price, each one required to be non-blank,
 * with total price taking digits only. Rights come from the signed-in administrator's
 * consumable-material section, and the database comes from the service locator.
 */
#pragma once

#include "database/consumable_material_database.h"
#include "pages/crud_views/consumable_material/consumable_material_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

class ConsumableMaterialCrudCubit
    : public RegisterCrudCubit<ConsumableMaterial, ConsumableMaterialDatabase> {
 public:
  static constexpr auto nameValidator = &Validators::notBlank;
  static constexpr auto unitValidator = &Validators::notBlank;
  static constexpr auto rankValidator = &Validators::notBlank;
  static constexpr auto totalPriceValidator = &Validators::notBlank;

  /* The field order is the order of the texts that add and save pass; field i takes text i. */
  ConsumableMaterialCrudCubit()
      : RegisterCrudCubit(
            &Permission::consumableMaterial,
            {Field::text("name", R::strings().materialName, &ConsumableMaterial::name,
                         nameValidator),
             Field::text("unit", R::strings().unit, &ConsumableMaterial::unit, unitValidator),
             Field::text("rank", R::strings().rank, &ConsumableMaterial::rank, rankValidator),
             Field::digits("totalPrice", R::strings().totalPrice, &ConsumableMaterial::totalPrice,
                           totalPriceValidator)}) {}
};
