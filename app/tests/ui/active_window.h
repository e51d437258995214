#pragma once

#include <QSize>
#include <QTest>
#include <QWidget>

// The main window's smallest size, where every screen must still work whole.
inline constexpr QSize kSmallestWindow(1200, 600);

// The window raised and given the keyboard, as a user's click would; false when it never
// becomes active.
[[nodiscard]] inline bool activated(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}
