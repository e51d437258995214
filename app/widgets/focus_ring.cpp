/*
 * Builds and strokes the focus ring's middle line around or inside a rounded box.
 */
#include "widgets/focus_ring.h"

namespace FocusRing {

QPainterPath around(const QRectF& box, qreal radius) {
  // With kGap 1 and kWidth 2, out is 2: the 2 px pen then covers 1 to 3 px outside the box, within
  // kRoom.
  const qreal out = kGap + kWidth / 2;
  QPainterPath path;
  path.addRoundedRect(box.adjusted(-out, -out, out, out), radius + out, radius + out);
  return path;
}

QPainterPath inside(const QRectF& box, qreal radius, qreal border) {
  const qreal in = border + kGap + kWidth / 2;
  QPainterPath path;
  // The radius clamps at zero, so a box with small corners gets a square-cornered ring.
  path.addRoundedRect(box.adjusted(in, in, -in, -in), std::max<qreal>(0, radius - in),
                      std::max<qreal>(0, radius - in));
  return path;
}

void paint(QPainter& painter, const QPainterPath& middleLine, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, kWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(middleLine);
  painter.restore();
}

}  // namespace FocusRing
