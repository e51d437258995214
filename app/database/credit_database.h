/*
 * Plain Credit register; the extern template keeps including files from instantiating its base.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/credit.h"

extern template class CustomDatabase<Credit>;

class CreditDatabase : public CustomDatabase<Credit> {
 public:
  CreditDatabase();
};
