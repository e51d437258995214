#pragma once

#include <QRect>
#include <QScrollArea>
#include <QWidget>

// The widget's box in the terms of one of its ancestors.
inline QRect rectIn(const QWidget* widget, const QWidget* ancestor) {
  return {widget->mapTo(ancestor, QPoint(0, 0)), widget->size()};
}

// What the widget's ancestors up to the viewport leave of it, in the viewport's terms.
inline QRect shownPart(const QWidget* widget, const QWidget* viewport) {
  QRect shown = rectIn(widget, viewport);
  for (const QWidget* up = widget->parentWidget(); up && up != viewport; up = up->parentWidget())
    shown &= rectIn(up, viewport);
  return shown & viewport->rect();
}

// Where the user sees the whole of the widget in the area.
inline bool wholeInView(const QWidget* widget, const QScrollArea* area) {
  return shownPart(widget, area->viewport()) == rectIn(widget, area->viewport());
}
