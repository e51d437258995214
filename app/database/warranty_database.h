/*
 * Warranty database; the extern template keeps its CustomDatabase instantiation in the source file
 * alone.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/warranty.h"

extern template class CustomDatabase<Warranty>;

class WarrantyDatabase : public CustomDatabase<Warranty> {
 public:
  WarrantyDatabase();
};
