/*
 * Declares the deputy office record, with four text fields, and its adapter.
 */
#pragma once

#include "models/abstract/record.h"

// A deputy office.
class Office : public Record<Office, 11> {
 public:
  Text name, bossName, rank, date;
};

class OfficeAdapter : public RecordAdapter<Office> {};
