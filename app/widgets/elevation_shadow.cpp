/*
 * Paints a soft drop shadow behind a widget by filtering its paint events. The static margins tell
 * the widget how much room to keep around its box for the shadow and the focus ring. The filter
 * paints before the widget's own paint, so the widget draws over its shadow.
 */
#include "widgets/elevation_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

#include "widgets/focus_ring.h"

namespace {

// Darkest where the shadow meets the box.
constexpr int kDeepestAlpha = 70;

int drop(int elevation) {
  // For an elevation of 5 the shadow drops 2 pixels.
  return elevation / 2;
}

}  // namespace

ElevationShadow::ElevationShadow(QWidget* control, int elevation, qreal cornerRadius)
    : QObject(control), control_(control), elevation_(elevation), cornerRadius_(cornerRadius) {
  control->installEventFilter(this);
}

QMargins ElevationShadow::margins(int elevation) {
  // For elevation 5 the margins are 5 left, 3 top, 5 right and 7 bottom, the drop shifting room
  // downwards. Each side is raised to at least FocusRing::kRoom.
  const int spread = elevation;
  const auto room = [](int side) { return std::max(side, FocusRing::kRoom); };
  return {room(spread), room(spread - drop(elevation)), room(spread),
          room(spread + drop(elevation))};
}

QString ElevationShadow::styleSheetMargin(int elevation) {
  const QMargins m = margins(elevation);
  // The style-sheet order is top, right, bottom, left, unlike the left-first order of QMargins.
  return QString("margin: %1px %2px %3px %4px;")
      .arg(m.top())
      .arg(m.right())
      .arg(m.bottom())
      .arg(m.left());
}

bool ElevationShadow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Paint && elevation_ > 0) {
    const QRectF box = QRectF(control_->rect()).marginsRemoved(margins(elevation_));
    QPainter painter(control_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Rings that grow and fade outwards stack into a soft edge.
    const int layerAlpha = kDeepestAlpha / elevation_;
    for (int ring = elevation_; ring >= 1; --ring) {
      const QRectF shadow = box.translated(0, drop(elevation_)).adjusted(-ring, -ring, ring, ring);
      QPainterPath path;
      path.addRoundedRect(shadow, cornerRadius_ + ring, cornerRadius_ + ring);
      painter.fillPath(path, QColor(0, 0, 0, layerAlpha));
    }
  }
  // Returning false lets the paint event reach the widget, which then draws itself over the
  // shadow.
  return false;
}
