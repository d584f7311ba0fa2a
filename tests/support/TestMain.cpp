// One QApplication per test process, on the offscreen platform unless the test asked for X11.
#include <QApplication>
#include <gtest/gtest.h>

#include "Sandbox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Every test process starts in a private HOME; tests needing a fresh one make their own.
  vp::test::Sandbox sandbox;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
