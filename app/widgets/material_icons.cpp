#include "widgets/material_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every icon is drawn on a 24 x 24 grid.
void draw(QPainter& p, MaterialIcon icon) {
  QPainterPath path;
  switch (icon) {
    case MaterialIcon::add:
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case MaterialIcon::back:  // an arrow pointing to the end of a right-to-left line
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      p.drawPolyline(QPolygonF({QPointF(12, 5), QPointF(19, 12), QPointF(12, 19)}));
      break;
    case MaterialIcon::clear:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case MaterialIcon::deleteIcon:
      p.drawLine(QPointF(4, 6), QPointF(20, 6));
      p.drawLine(QPointF(9, 3.5), QPointF(15, 3.5));
      p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 20), QPointF(17, 20), QPointF(18, 6)}));
      p.drawLine(QPointF(10, 10), QPointF(10, 16));
      p.drawLine(QPointF(14, 10), QPointF(14, 16));
      break;
    case MaterialIcon::edit:
      p.drawPolygon(QPolygonF(
          {QPointF(4, 20), QPointF(5, 15), QPointF(15, 5), QPointF(19, 9), QPointF(9, 19)}));
      p.drawLine(QPointF(13, 7), QPointF(17, 11));
      break;
    case MaterialIcon::folderMove:
      p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8),
                               QPointF(21, 19), QPointF(3, 19)}));
      p.drawLine(QPointF(8, 13.5), QPointF(15, 13.5));
      p.drawPolyline(QPolygonF({QPointF(12.5, 11), QPointF(15, 13.5), QPointF(12.5, 16)}));
      break;
    case MaterialIcon::openInNew:
      p.drawPolyline(QPolygonF(
          {QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
      p.drawLine(QPointF(11, 13), QPointF(20, 4));
      p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(20, 4), QPointF(20, 10)}));
      break;
    case MaterialIcon::save:
      p.drawPolyline(QPolygonF({QPointF(4, 12.5), QPointF(9.5, 18), QPointF(20, 6.5)}));
      break;
    case MaterialIcon::search:
      p.drawEllipse(QPointF(10, 10), 6, 6);
      p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
      break;
    case MaterialIcon::select:
      p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
      p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(10.5, 15), QPointF(16.5, 9)}));
      break;
    case MaterialIcon::upload:
      p.drawLine(QPointF(12, 4), QPointF(12, 16));
      p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
      p.drawLine(QPointF(5, 20), QPointF(19, 20));
      break;
    case MaterialIcon::visibility:
    case MaterialIcon::visibilityOff:
      path.moveTo(2, 12);
      path.quadTo(12, 1, 22, 12);
      path.quadTo(12, 23, 2, 12);
      p.drawPath(path);
      p.drawEllipse(QPointF(12, 12), 3, 3);
      if (icon == MaterialIcon::visibilityOff)
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
      break;
  }
}

}  // namespace

QIcon materialIcon(MaterialIcon icon, const QColor& color, int size) {
  QIcon result;
  for (int scale : {1, 2}) {
    QPixmap pixmap(size * scale, size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p, icon);
    p.end();
    result.addPixmap(pixmap);
  }
  return result;
}
