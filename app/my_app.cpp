/*
 * Builds the main window: a filled background, the root navigator holding the first page, and the
 * toast overlay. It keeps a static pointer to itself for code that has no widget. After the event
 * loop starts it preloads two images into Qt's pixmap cache. It also derives ten-step colour
 * scales by moving each channel toward white or toward black.
 */
#include "my_app.h"

#include <QLocale>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "r.h"
#include "theme.h"

QPointer<QWidget> MyApp::context_;

MyApp::MyApp(QWidget* firstPage, QWidget* parent) : QWidget(parent) {
  // context_ is a QPointer, so it turns null when this window is destroyed; a later MyApp replaces
  // it.
  context_ = this;
  setObjectName("myApp");
  setWindowTitle(R::strings().appTitle);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // Qt's own texts stay English; every page sets its own direction.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  // The responsive wrapper: at scale 1 nothing is resized, only the background shows.
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Theme::wrapperBackground);
  setPalette(background);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  navigator_ = new Navigator(this);
  navigator_->setObjectName("rootNavigator");
  layout->addWidget(navigator_);
  toasts_ = ToastOverlay::install(this);

  // A zero-delay timer runs the preload once control returns to the event loop, so building the
  // window does not wait on loading images.
  QTimer::singleShot(0, this, &MyApp::precacheImages);
  navigator_->push(firstPage);
}

QWidget* MyApp::context() {
  return context_;
}

void MyApp::precacheImages() {
  for (const QString& name : {R::images().logo, R::images().monitorImage}) {
    QPixmap pixmap;
    // find fills pixmap on a hit, so the load runs only on a miss, and a failed load caches
    // nothing.
    if (!QPixmapCache::find(assetPath(name), &pixmap) && pixmap.load(assetPath(name)))
      QPixmapCache::insert(assetPath(name), pixmap);
  }
}

namespace {

// Nearest integer, halves away from zero.
int nearest(double x) {
  return static_cast<int>(std::round(x));
}
int clampChannel(int v) {
  // Keeps results within 0..255 when factor lies outside 0..1.
  return std::clamp(v, 0, 255);
}

}  // namespace

int MyApp::tintValue(int value, double factor) {
  // Moves value toward 255 by factor: 100 at 0.2 gives 100 + 155 × 0.2 = 131.
  return clampChannel(nearest(value + (255 - value) * factor));
}

int MyApp::shadeValue(int value, double factor) {
  // Moves value toward 0 by factor: 200 at 0.3 gives 200 − 60 = 140.
  return clampChannel(value - nearest(value * factor));
}

QColor MyApp::tintColor(const QColor& color, double factor) {
  return QColor(tintValue(color.red(), factor), tintValue(color.green(), factor),
                tintValue(color.blue(), factor));
}

QColor MyApp::shadeColor(const QColor& color, double factor) {
  return QColor(shadeValue(color.red(), factor), shadeValue(color.green(), factor),
                shadeValue(color.blue(), factor));
}

QMap<int, QColor> MyApp::generateMaterialColor(const QColor& color) {
  // Lower keys mix toward white and higher keys toward black, so the map runs from lightest to
  // darkest as its keys rise.
  return {{50, tintColor(color, 0.9)},   {100, tintColor(color, 0.8)},
          {200, tintColor(color, 0.6)},  {300, tintColor(color, 0.4)},
          {400, tintColor(color, 0.2)},  {500, color},
          {600, shadeColor(color, 0.1)}, {700, shadeColor(color, 0.2)},
          {800, shadeColor(color, 0.3)}, {900, shadeColor(color, 0.4)}};
}
