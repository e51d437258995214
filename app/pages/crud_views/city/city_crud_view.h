/*
 * City editor view: the name-only view over CityCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/city/city_crud_cubit.h"

class CityCrudView : public NameCrudView<CityCrudCubit> {
 public:
  using NameCrudView::NameCrudView;
};
