/*
 * Draws a 270-degree arc that a timer turns 12 degrees every 33 ms, about one full turn a second.
 * The timer is a child of the widget, so it goes with it.
 */
#include "widgets/progress_spinner.h"

#include <QPainter>
#include <QTimer>

ProgressSpinner::ProgressSpinner(const QColor& color, int strokeWidth, QWidget* parent)
    : QWidget(parent), color_(color), strokeWidth_(strokeWidth), timer_(new QTimer(this)) {
  setObjectName("progressSpinner");
  setFixedSize(36, 36);
  connect(timer_, &QTimer::timeout, this, [this] {
    angle_ = (angle_ + 12) % 360;
    update();
  });
  timer_->start(33);
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color_, strokeWidth_, Qt::SolidLine, Qt::RoundCap));
  const qreal inset = strokeWidth_ / 2.0 + 1;
  // Angles are in sixteenths of a degree. A growing negative start turns the arc clockwise.
  p.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -angle_ * 16, 270 * 16);
}
