#pragma once

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/form_model/form_model_crud_cubit.h"

// A long content makes the whole editor scroll.
class FormModelCrudView : public CrudView<FormModelCrudCubit> {
 public:
  explicit FormModelCrudView(bool addMode, Item item = nullptr, QWidget* parent = nullptr)
      : CrudView(addMode, std::move(item), {.scrollable = true}, parent) {}
};
