/*
 * Consumable material editor view: the generic CRUD view, with its constructors inherited.
 */
#pragma once

#include "pages/crud_views/consumable_material/consumable_material_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class ConsumableMaterialCrudView : public CrudView<ConsumableMaterialCrudCubit> {
 public:
  using CrudView::CrudView;
};
