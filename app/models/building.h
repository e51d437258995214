#pragma once

#include "models/abstract/record.h"

// A building where work is carried out.
class Building : public Record<Building, 2> {
 public:
  Text name;
};

class BuildingAdapter : public RecordAdapter<Building> {};
