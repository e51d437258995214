#pragma once

#include "models/abstract/record.h"

// A kind of wage activity.
class Wage : public Record<Wage, 16> {
 public:
  Text name, unit, price, totalPrice;
};

class WageAdapter : public RecordAdapter<Wage> {};
