#include <gtest/gtest.h>

#include <QApplication>

#include "platform/assets.h"

// Widget tests need one application object for the whole run, offscreen.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initAssets();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
