/*
 * Wage database; its CustomDatabase instantiation lives only in its source file.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/wage.h"

extern template class CustomDatabase<Wage>;

class WageDatabase : public CustomDatabase<Wage> {
 public:
  WageDatabase();
};
