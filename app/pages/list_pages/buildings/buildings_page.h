#pragma once

#include "pages/crud_views/building/building_crud_view.h"
#include "pages/list_pages/buildings/buildings_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the execution buildings.
class BuildingsPage : public ListPage<BuildingsCubit> {
 public:
  explicit BuildingsPage(QWidget* parent = nullptr);
};
