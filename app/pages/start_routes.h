#pragma once

#include <QWidget>
#include <functional>

// The pages that the start pages replace themselves with. The home page is made through a
// factory so that the start pages do not depend on it.
namespace StartRoutes {

using PageFactory = std::function<QWidget*()>;

// Defaults to the home page.
PageFactory& homePage();

}  // namespace StartRoutes
