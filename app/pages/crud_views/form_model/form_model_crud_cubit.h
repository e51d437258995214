#pragma once

#include "database/form_model_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/form_model/form_model_crud_state.h"

// A name and a usage, then the content on the whole width, its inner line breaks kept.
class FormModelCrudCubit : public RegisterCrudCubit<FormModel, FormModelDatabase> {
 public:
  static constexpr auto nameValidator = &Validators::notBlank;
  static constexpr auto usageValidator = &Validators::notBlank;
  static constexpr auto contentValidator = &Validators::notBlank;

  FormModelCrudCubit()
      : RegisterCrudCubit(
            &Permission::formModel,
            {Field::text("name", R::strings().materialName, &FormModel::name, nameValidator),
             Field::text("usage", R::strings().usage, &FormModel::usage, usageValidator),
             Field::multiLine("content", R::strings().content, &FormModel::content,
                              contentValidator)}) {}
};
