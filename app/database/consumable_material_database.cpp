/*
 * Compiles CustomDatabase<ConsumableMaterial> once here and names the box through
 * registerBoxName<ConsumableMaterial>().
 */
#include "database/consumable_material_database.h"

#include "models/register_traits.h"

template class CustomDatabase<ConsumableMaterial>;

ConsumableMaterialDatabase::ConsumableMaterialDatabase()
    : CustomDatabase(registerBoxName<ConsumableMaterial>()) {}
