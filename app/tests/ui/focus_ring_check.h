#pragma once

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "wait.h"

// What changes in a control's picture when it takes the keyboard's focus.
struct FocusChange {
  int changed = 0;              // pixels
  int inLabel = 0;              // of them, inside the label's place
  double contrast = 1;          // the best of the changed pixels against white
  double contrastWithRest = 1;  // the best of them against what they cover without the focus
  QRect bounds;                 // where they lie
};

inline double luminance(const QColor& c) {
  const auto channel = [](double v) {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
inline double contrastRatio(const QColor& a, const QColor& b) {
  const double lighter = std::max(luminance(a), luminance(b));
  const double darker = std::min(luminance(a), luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

inline double contrastWithWhite(const QColor& c) {
  return contrastRatio(c, Qt::white);
}

inline FocusChange focusChange(const QImage& rest, const QImage& focused, QRect label = {}) {
  FocusChange change;
  if (rest.size() != focused.size())
    return change;
  for (int y = 0; y < rest.height(); ++y) {
    for (int x = 0; x < rest.width(); ++x) {
      if (rest.pixel(x, y) == focused.pixel(x, y))
        continue;
      ++change.changed;
      change.inLabel += label.contains(x, y);
      change.bounds |= QRect(x, y, 1, 1);
      const QColor c = QColor::fromRgba(focused.pixel(x, y));
      const QColor covered = QColor::fromRgba(rest.pixel(x, y));
      if (c.alpha() == 255)
        change.contrast = std::max(change.contrast, contrastWithWhite(c));
      if (c.alpha() == 255 && covered.alpha() == 255)
        change.contrastWithRest = std::max(change.contrastWithRest, contrastRatio(c, covered));
    }
  }
  return change;
}

// Plainly shown: a ring of changed pixels round the control's picture (not a dot or a tint
// somewhere), at least as strong against white as a control's edge must be.
inline bool isPlainRing(const FocusChange& change, const QSize& size) {
  return change.changed >= size.width() + size.height() && change.contrast >= 3 &&
         change.bounds.width() >= size.width() * 3 / 4 &&
         change.bounds.height() >= size.height() * 3 / 4;
}

// `w` drawn with the keyboard's focus on it, or on `elsewhere`.
inline QImage drawnWithFocus(QWidget* w, QWidget* elsewhere, bool focused) {
  (focused ? w : elsewhere)->setFocus(Qt::TabFocusReason);
  eventually([&] { return w->hasFocus() == focused; });
  QApplication::processEvents();
  return w->grab().toImage();
}

// Lets posted layouts and queued work run; a bounded number of turns.
inline void settleEvents() {
  for (int i = 0; i < 12; ++i)
    QApplication::processEvents();
}

// The window as it shows now, kept in the current folder for a person to look at.
inline bool keepPicture(QWidget* window, const QString& file) {
  settleEvents();
  const QString path = QDir::current().absoluteFilePath(file);
  std::cout << "screenshot " << path.toStdString() << std::endl;
  return window->grab().toImage().save(path);
}
