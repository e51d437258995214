/*
 * Ties the consumable materials list to the ConsumableMaterial record, the
 * ConsumableMaterialsSource table and the ConsumableMaterialDatabase store.
 */
#pragma once

#include "data_table_sources/consumable_materials_source.h"
#include "database/consumable_material_database.h"
#include "pages/list_pages/register_list_cubit.h"

class ConsumableMaterialsCubit
    : public RegisterListCubit<ConsumableMaterial, ConsumableMaterialsSource,
                               ConsumableMaterialDatabase> {
 public:
  ConsumableMaterialsCubit();
};
