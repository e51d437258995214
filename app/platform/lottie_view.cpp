/*
 * Loads a Lottie JSON asset through rlottie and plays it in a loop. A timer set to the animation's
 * frame rate renders each next frame synchronously into an ARGB image buffer, and paintEvent
 * copies that image onto the widget.
 */
#include "platform/lottie_view.h"

#include <rlottie.h>

#include <QFile>
#include <QPainter>
#include <QTimer>

#include "platform/assets.h"

LottieView::LottieView(const QString& assetName, QSize size, QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)) {
  setObjectName("lottie:" + assetName);
  setFixedSize(size);
  QFile file(assetPath(assetName));
  if (file.open(QIODevice::ReadOnly)) {
    // The cache is off: each view owns its animation.
    animation_ = rlottie::Animation::loadFromData(file.readAll().toStdString(),
                                                  assetName.toStdString(), "", false);
  }
  // When loading fails, no timer starts and no image is made, so paintEvent draws nothing and
  // frameCount is zero.
  if (!animation_) {
    qWarning("LottieView: cannot load %s", qPrintable(assetName));
    return;
  }
  image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  const double rate = animation_->frameRate() > 0 ? animation_->frameRate() : 30.0;
  connect(timer_, &QTimer::timeout, this, &LottieView::renderNextFrame);
  // At 60 frames per second the interval is round(16.67) = 17 ms; an unknown rate falls back to
  // 30, which gives 33 ms.
  timer_->start(qMax(1, qRound(1000.0 / rate)));
  frame_ = -1;
  renderNextFrame();
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const {
  return animation_ ? static_cast<int>(animation_->totalFrame()) : 0;
}

void LottieView::renderNextFrame() {
  const int total = frameCount();
  if (total <= 0)
    return;
  frame_ = (frame_ + 1) % total;
  rlottie::Surface surface(reinterpret_cast<uint32_t*>(image_.bits()), image_.width(),
                           image_.height(), image_.bytesPerLine());
  animation_->renderSync(frame_, surface);
  update();
}

void LottieView::paintEvent(QPaintEvent*) {
  if (image_.isNull())
    return;
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}
