/*
 * Editor view of form models, using CrudView's default options.
 */
#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/form_model/form_model_crud_cubit.h"

class FormModelCrudView : public CrudView<FormModelCrudCubit> {
 public:
  using CrudView::CrudView;
};
