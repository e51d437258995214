/*
 * Paints the widget's whole rect with a top-to-bottom gradient, dark primary to primary.
 */
#include "widgets/gradient_page.h"

#include <QLinearGradient>
#include <QPainter>

#include "theme.h"

GradientPage::GradientPage(QWidget* parent) : QWidget(parent) {
  setObjectName("gradientPage");
}

void GradientPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The gradient spans the current height on each paint, so it stretches with the page.
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, Theme::primaryDark);
  gradient.setColorAt(1, Theme::primary);
  p.fillRect(rect(), gradient);
}
