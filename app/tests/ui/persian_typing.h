#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` into `widget` as a user would: QTest::keyClicks aborts on characters outside
// Latin-1, so one key event goes per character.
inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
