/*
 * Instantiates CustomDatabase for form models here, once, and names its box through
 * registerBoxName.
 */
#include "database/form_model_database.h"

#include "models/register_traits.h"

template class CustomDatabase<FormModel>;

FormModelDatabase::FormModelDatabase() : CustomDatabase(registerBoxName<FormModel>()) {}
