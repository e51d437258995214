#pragma once

#include "pages/home/placeholder_page.h"

// The calculations, still to come.
class CalculationsPage : public PlaceholderPage {
 public:
  explicit CalculationsPage(QWidget* parent = nullptr)
      : PlaceholderPage("CalculationsPage", parent) {}
};
