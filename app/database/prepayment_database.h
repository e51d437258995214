/*
 * Prepayment database; the extern template keeps its CustomDatabase instantiation in the source
 * file alone.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/prepayment.h"

extern template class CustomDatabase<Prepayment>;

class PrepaymentDatabase : public CustomDatabase<Prepayment> {
 public:
  PrepaymentDatabase();
};
