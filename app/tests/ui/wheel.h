#pragma once

#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Turns the mouse wheel over the middle of `over` (down for positive steps) as the window
// system delivers it: sendEvent would mark it as the program's own, which never goes on to
// the parents.
inline void turnWheel(QWidget* over, int steps) {
  const QPoint at(over->width() / 2, over->height() / 2);
  QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(over, &wheel);
}
