/*
 * Holds the one static home-page factory, defaulting to new HomePage, reassignable through its
 * reference.
 */
#include "pages/start_routes.h"

#include "pages/home/home_page.h"

StartRoutes::PageFactory& StartRoutes::homePage() {
  static PageFactory factory = [] { return new HomePage; };
  return factory;
}
