/*
 * The cities page; its base makes the cubit and loads at once.
 */
#include "pages/list_pages/cities/cities_page.h"

CitiesPage::CitiesPage(QWidget* parent) : ListPage("citiesPage", parent) {}
