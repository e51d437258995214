#pragma once

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QWidget>

class Navigator;
class ToastOverlay;

// The main window: the responsive wrapper with its background, the root navigator with
// the first page, and the toast overlay above everything.
class MyApp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 1200;
  static constexpr int kMinimumHeight = 600;

  // Takes `firstPage` as the root navigator's first page.
  explicit MyApp(QWidget* firstPage, QWidget* parent = nullptr);

  // The application's root widget, for code that has no widget of its own; null before the
  // first MyApp is made.
  static QWidget* context();

  Navigator* rootNavigator() const { return navigator_; }
  ToastOverlay* toastOverlay() const { return toasts_; }

  // The ten shades 50..900 of `color`; shade 500 is the colour itself.
  static QMap<int, QColor> generateMaterialColor(const QColor& color);
  static QColor tintColor(const QColor& color, double factor);
  static QColor shadeColor(const QColor& color, double factor);
  static int tintValue(int value, double factor);
  static int shadeValue(int value, double factor);

 private:
  static void precacheImages();

  static QPointer<QWidget> context_;
  Navigator* navigator_;
  ToastOverlay* toasts_;
};
