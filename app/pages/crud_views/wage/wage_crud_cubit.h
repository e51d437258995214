/*
 * Sets up the wage-record editor on RegisterCrudCubit over WageDatabase, with rights from
 * Permission::wage. It has four non-blank fields: name and unit as text, price and total price as
 * digits fields.
 */
#pragma once

#include "database/wage_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/wage/wage_crud_state.h"

// Its name field carries the material editor's label.
class WageCrudCubit : public RegisterCrudCubit<Wage, WageDatabase> {
 public:
  static constexpr auto nameValidator = &Validators::notBlank;
  static constexpr auto unitValidator = &Validators::notBlank;
  static constexpr auto priceValidator = &Validators::notBlank;
  static constexpr auto totalPriceValidator = &Validators::notBlank;

  WageCrudCubit()
      : RegisterCrudCubit(
            &Permission::wage,
            {Field::text("name", R::strings().materialName, &Wage::name, nameValidator),
             Field::text("unit", R::strings().unit, &Wage::unit, unitValidator),
             Field::digits("price", R::strings().price, &Wage::price, priceValidator),
             Field::digits("totalPrice", R::strings().totalPrice, &Wage::totalPrice,
                           totalPriceValidator)}) {}
};
