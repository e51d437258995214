/*
 * Material record kind with type id 10, plus its store adapter built on RecordAdapter.
 */
#pragma once

#include "models/abstract/record.h"

// A kind of material.
class ConsumableMaterial : public Record<ConsumableMaterial, 10> {
 public:
  Text name, unit, rank, totalPrice;
};

class ConsumableMaterialAdapter : public RecordAdapter<ConsumableMaterial> {};
