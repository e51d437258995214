/*
 * Ties the form models list to the FormModel record, its table source and its database.
 */
#pragma once

#include "data_table_sources/form_models_source.h"
#include "database/form_model_database.h"
#include "pages/list_pages/register_list_cubit.h"

class FormModelsCubit : public RegisterListCubit<FormModel, FormModelsSource, FormModelDatabase> {
 public:
  FormModelsCubit();
};
