#include <gtest/gtest.h>

#include <QCoreApplication>

// The keychain jobs report through the event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
