/*
 * Editor view of offices, using CrudView's default options.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/office/office_crud_cubit.h"

class OfficeCrudView : public CrudView<OfficeCrudCubit> {
 public:
  using CrudView::CrudView;
};
