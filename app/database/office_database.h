/*
 * Office database; its CustomDatabase instantiation lives only in its source file.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/office.h"

extern template class CustomDatabase<Office>;

class OfficeDatabase : public CustomDatabase<Office> {
 public:
  OfficeDatabase();
};
