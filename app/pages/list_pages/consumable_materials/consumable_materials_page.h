/*
 * Declares the consumable materials page over its cubit; the crud view include gives ListPage the
 * editor it pushes on a row tap or on add.
 */
#pragma once

#include "pages/crud_views/consumable_material/consumable_material_crud_view.h"
#include "pages/list_pages/consumable_materials/consumable_materials_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the material types.
class ConsumableMaterialsPage : public ListPage<ConsumableMaterialsCubit> {
 public:
  explicit ConsumableMaterialsPage(QWidget* parent = nullptr);
};
