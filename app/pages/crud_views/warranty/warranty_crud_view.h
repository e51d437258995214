/*
 * Shows warranty records in the name-only view over WarrantyCrudCubit, inheriting its
 * constructors.
 */
#pragma once

#include "pages/crud_views/warranty/warranty_crud_cubit.h"

class WarrantyCrudView : public NameCrudView<WarrantyCrudCubit> {
 public:
  using NameCrudView::NameCrudView;
};
