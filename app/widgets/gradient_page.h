#pragma once

#include <QWidget>

// The background of the start pages: a vertical gradient from the theme's dark primary
// colour at the top to its primary colour at the bottom.
class GradientPage : public QWidget {
  Q_OBJECT

 public:
  explicit GradientPage(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
