#pragma once

#include "pages/crud_views/office/office_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/offices/offices_cubit.h"

// The list of the deputy offices.
class OfficesPage : public ListPage<OfficesCubit> {
 public:
  explicit OfficesPage(QWidget* parent = nullptr);
};
