/*
 * Building editor view: the name-only view over BuildingCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/building/building_crud_cubit.h"

class BuildingCrudView : public NameCrudView<BuildingCrudCubit> {
 public:
  using NameCrudView::NameCrudView;
};
