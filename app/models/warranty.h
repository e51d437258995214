#pragma once

#include "models/abstract/record.h"

// A kind of guarantee.
class Warranty : public Record<Warranty, 17> {
 public:
  Text name;
};

class WarrantyAdapter : public RecordAdapter<Warranty> {};
