/*
 * Declares the cities page; the crud view include supplies the editor its ListPage opens.
 */
#pragma once

#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/cities/cities_cubit.h"
#include "pages/list_pages/list_page.h"

// The list of the counties.
class CitiesPage : public ListPage<CitiesCubit> {
 public:
  explicit CitiesPage(QWidget* parent = nullptr);
};
