#pragma once

#include "pages/home/placeholder_page.h"

// The activities, still to come.
class ActivityPage : public PlaceholderPage {
 public:
  explicit ActivityPage(QWidget* parent = nullptr) : PlaceholderPage("ActivityPage", parent) {}
};
