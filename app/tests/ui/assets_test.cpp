/*
 * Loads the named images, icons, font and Lottie animations from the compiled-in assets. It checks
 * that icons and animations draw visible pixels, and that an animation advances and wraps round on
 * its own. It also checks that a missing animation still takes the size it was given.
 */
#include "platform/assets.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QTest>

#include "platform/lottie_view.h"
#include "platform/svg_icon.h"
#include "r.h"

namespace {

// Counts pixels with nonzero alpha on a grid of every fourth pixel, so a 40×40 icon samples 10 ×
// 10 = 100 points.
int opaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      if (qAlpha(image.pixel(x, y)) > 0)
        ++count;
  return count;
}

TEST(AssetsTest, EveryNamedAssetIsCompiledIn) {
  for (const QString& name : {R::images().logo, R::images().monitorImage}) {
    QImage image(assetPath(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString();
  }
  for (const QString& name : {R::icons().profile, R::icons().littleArrow}) {
    SvgIcon icon(name, QSize(40, 40));
    EXPECT_TRUE(icon.isValid()) << name.toStdString();
    EXPECT_GT(opaquePixels(icon.grab().toImage()), 0) << name.toStdString();
  }
  // addApplicationFont returns -1 on failure, so any id of 0 or more means the font resource was
  // read.
  EXPECT_GE(QFontDatabase::addApplicationFont(":/assets/fonts/Vazirmatn-Regular.ttf"), 0);
}

TEST(AssetsTest, AnimationsLoadDrawAndLoop) {
  for (const QString& name : {R::animations().remove, R::animations().accessDenied}) {
    LottieView view(name, QSize(200, 200));
    ASSERT_TRUE(view.isLoaded()) << name.toStdString();
    EXPECT_EQ(view.size(), QSize(200, 200));
    EXPECT_GT(view.frameCount(), 1);
    view.show();
    const QImage first = view.grab().toImage();
    EXPECT_GT(opaquePixels(first), 100) << name.toStdString();
    // It moves on by itself and comes round to the start again.
    QTRY_VERIFY(view.currentFrame() > 5);
    // Once past frame 5, the frame can fall below 3 only by wrapping to the start, and it has five
    // seconds to do so.
    QTRY_VERIFY_WITH_TIMEOUT(view.currentFrame() < 3, 5000);
  }
}

TEST(AssetsTest, AMissingAnimationLeavesAnEmptyViewOfItsSize) {
  LottieView view("assets/animations/none.json", QSize(50, 60));
  EXPECT_FALSE(view.isLoaded());
  EXPECT_EQ(view.size(), QSize(50, 60));
}

}  // namespace
