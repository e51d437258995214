/*
 * Form-model database; the extern template keeps its CustomDatabase instantiation in the source
 * file alone.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/form_model.h"

extern template class CustomDatabase<FormModel>;

class FormModelDatabase : public CustomDatabase<FormModel> {
 public:
  FormModelDatabase();
};
