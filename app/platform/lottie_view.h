#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

namespace rlottie {
class Animation;
}
class QTimer;

// A vector animation from a JSON asset, shown at a fixed size; it starts at once and loops.
class LottieView : public QWidget {
  Q_OBJECT

 public:
  // `assetName` as the resource table gives it ("assets/animations/remove.json").
  LottieView(const QString& assetName, QSize size, QWidget* parent = nullptr);
  ~LottieView() override;

  bool isLoaded() const { return animation_ != nullptr; }
  int frameCount() const;
  int currentFrame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void renderNextFrame();

  std::unique_ptr<rlottie::Animation> animation_;
  QTimer* timer_;
  QImage image_;
  int frame_ = 0;
};
