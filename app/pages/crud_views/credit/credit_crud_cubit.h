/*
 * Credit editor: type, supply place and group, each picked from its model's list and each
 * required. Rights come from the credit section, and the database comes from the service locator.
 */
#pragma once

#include "database/credit_database.h"
#include "pages/crud_views/credit/credit_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

// Three choices; the group is stored as chosen.
class CreditCrudCubit : public RegisterCrudCubit<Credit, CreditDatabase> {
 public:
  // The three validators are the same check, kept as separate members so that each field has one
  // of its own.
  static constexpr auto typeValidator = &Validators::choiceRequired;
  static constexpr auto supplyPlaceValidator = &Validators::choiceRequired;
  static constexpr auto groupValidator = &Validators::choiceRequired;

  CreditCrudCubit()
      : RegisterCrudCubit(
            &Permission::credit,
            {Field::choice("type", R::strings().creditType, &Credit::type, typeValidator,
                           Credit::getTypes),
             Field::choice("supplyPlace", R::strings().supplyPlace, &Credit::supplyPlace,
                           supplyPlaceValidator, Credit::getSupplyPlaces),
             Field::choice("group", R::strings().group, &Credit::group, groupValidator,
                           Credit::getGroups)
                 .storedAsTyped()}) {}
};
