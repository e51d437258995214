#pragma once

#include "pages/home/placeholder_page.h"

// The reports, still to come.
class ReportingPage : public PlaceholderPage {
 public:
  explicit ReportingPage(QWidget* parent = nullptr) : PlaceholderPage("ReportingPage", parent) {}
};
