#include <gtest/gtest.h>

#include <QApplication>

#include "platform/assets.h"
#include "widgets/button_keys.h"

// Widget tests need one application object for the whole run, offscreen unless a platform
// is asked for (the accessibility tests want one that can switch accessibility on).
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initAssets();
  // The keys as the program has them.
  ButtonKeys::install(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
