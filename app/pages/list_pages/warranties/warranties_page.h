/*
 * Declares the warranties list page as a ListPage driven by WarrantiesCubit, with the warranty
 * editor's header.
 */
#pragma once

#include "pages/crud_views/warranty/warranty_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/warranties/warranties_cubit.h"

// The list of the guarantees.
class WarrantiesPage : public ListPage<WarrantiesCubit> {
 public:
  explicit WarrantiesPage(QWidget* parent = nullptr);
};
