#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>

#include "theme.h"

// The application themed as it runs, for as long as this lives; the look before comes back
// afterwards, so later tests see the plain style.
class ThemedApp {
 public:
  ThemedApp()
      : styleSheet_(qApp->styleSheet()),
        font_(QApplication::font()),
        palette_(QApplication::palette()) {
    Theme::apply(*qApp);
  }
  ~ThemedApp() {
    qApp->setStyleSheet(styleSheet_);
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
  }
  ThemedApp(const ThemedApp&) = delete;
  ThemedApp& operator=(const ThemedApp&) = delete;

 private:
  QString styleSheet_;
  QFont font_;
  QPalette palette_;
};
