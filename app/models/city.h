/*
 * City record kind with type id 4, plus its store adapter.
 */
#pragma once

#include "models/abstract/record.h"

// A county.
class City : public Record<City, 4> {
 public:
  Text name;
};

class CityAdapter : public RecordAdapter<City> {};
