/*
 * Configures the office editor: three required texts, then a date checked by the date rule.
 */
#pragma once

#include "database/office_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/office/office_crud_state.h"

class OfficeCrudCubit : public RegisterCrudCubit<Office, OfficeDatabase> {
 public:
  /* Name, boss name and rank must not be blank, and the date must pass Validators::date. */
  static constexpr auto nameValidator = &Validators::notBlank;
  static constexpr auto bossNameValidator = &Validators::notBlank;
  static constexpr auto rankValidator = &Validators::notBlank;
  static constexpr auto dateValidator = &Validators::date;

  /* The form shows the fields in this order, after the id field when it is shown. */
  OfficeCrudCubit()
      : RegisterCrudCubit(
            &Permission::office,
            {Field::text("name", R::strings().officeName, &Office::name, nameValidator),
             Field::text("bossName", R::strings().bossName, &Office::bossName, bossNameValidator),
             Field::text("rank", R::strings().rank, &Office::rank, rankValidator),
             Field::date("date", R::strings().registerDateHint, &Office::date, dateValidator)}) {}
};
