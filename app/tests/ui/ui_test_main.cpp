#include <gtest/gtest.h>

#include <QApplication>

#include "platform/assets.h"

// Widget tests need one application object for the whole run, offscreen unless a platform
// is asked for (the accessibility tests want one that can switch accessibility on).
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initAssets();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
