/*
 * Consumable materials' register with no overrides; the extern template leaves instantiating the
 * base to its source file.
 */
#pragma once

#include "database/abstract/custom_database.h"
#include "models/consumable_material.h"

extern template class CustomDatabase<ConsumableMaterial>;

class ConsumableMaterialDatabase : public CustomDatabase<ConsumableMaterial> {
 public:
  ConsumableMaterialDatabase();
};
