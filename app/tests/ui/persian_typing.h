#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` into `widget` as a user would: QTest::keyClicks aborts on characters outside
// Latin-1, so one key event goes per character; a line break is the Return key.
inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c == '\n')
      QTest::keyClick(widget, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
