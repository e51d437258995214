/*
 * Declares the form models page; the crud view include gives its ListPage the form editor to push.
 */
#pragma once

#include "pages/crud_views/form_model/form_model_crud_view.h"
#include "pages/list_pages/form_models/form_models_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the forms.
class FormModelsPage : public ListPage<FormModelsCubit> {
 public:
  explicit FormModelsPage(QWidget* parent = nullptr);
};
