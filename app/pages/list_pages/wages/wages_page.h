#pragma once

#include "pages/crud_views/wage/wage_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "pages/list_pages/wages/wages_cubit.h"

// The list of the kinds of wage activity.
class WagesPage : public ListPage<WagesCubit> {
 public:
  explicit WagesPage(QWidget* parent = nullptr);
};
