/*
 * Circular editor view: the generic CRUD view over CircularCrudCubit, constructors inherited.
 */
#pragma once

#include "pages/crud_views/circular/circular_crud_cubit.h"
#include "pages/crud_views/crud_view.h"

class CircularCrudView : public CrudView<CircularCrudCubit> {
 public:
  using CrudView::CrudView;
};
