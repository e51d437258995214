/*
 * Sets up the editor of staff records: a RegisterCrudCubit over UserDatabase whose rights come
 * from Permission::user and whose six fields each bind a key, a label, a User member and a
 * validator. Every text field must be non-blank, and the date field must pass Validators::date.
 */
#pragma once

#include "database/user_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/user/user_crud_state.h"

// The personal particulars of a member of staff; the personnel number is free text.
class UserCrudCubit : public RegisterCrudCubit<User, UserDatabase> {
 public:
  static constexpr auto firstNameValidator = &Validators::notBlank;
  static constexpr auto lastNameValidator = &Validators::notBlank;
  static constexpr auto rankValidator = &Validators::notBlank;
  static constexpr auto personnelNumberValidator = &Validators::notBlank;
  static constexpr auto postValidator = &Validators::notBlank;
  static constexpr auto dateValidator = &Validators::date;

  UserCrudCubit()
      : RegisterCrudCubit(
            &Permission::user,
            {Field::text("firstName", R::strings().firstName, &User::firstName, firstNameValidator),
             Field::text("lastName", R::strings().lastName, &User::lastName, lastNameValidator),
             Field::text("rank", R::strings().rank, &User::rank, rankValidator),
             Field::text("personnelNumber", R::strings().personnelNumber, &User::personnelNumber,
                         personnelNumberValidator),
             Field::text("post", R::strings().post, &User::post, postValidator),
             Field::date("date", R::strings().registerDateHint, &User::date, dateValidator)}) {}
};
