/*
 * Declares the circulars page; the crud view include lets its ListPage build the circular editor.
 */
#pragma once

#include "pages/crud_views/circular/circular_crud_view.h"
#include "pages/list_pages/circulars/circulars_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the circulars.
class CircularsPage : public ListPage<CircularsCubit> {
 public:
  explicit CircularsPage(QWidget* parent = nullptr);
};
