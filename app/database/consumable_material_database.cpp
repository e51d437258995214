#include "database/consumable_material_database.h"

template class CustomDatabase<ConsumableMaterial>;

ConsumableMaterialDatabase::ConsumableMaterialDatabase()
    : CustomDatabase(QStringLiteral("material")) {}
