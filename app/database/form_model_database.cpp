#include "database/form_model_database.h"

template class CustomDatabase<FormModel>;

FormModelDatabase::FormModelDatabase() : CustomDatabase(QStringLiteral("form")) {}
