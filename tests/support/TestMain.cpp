// One QApplication per test process: offscreen for widget tests, xcb for the tests that need a
// real X server (the virtual one `make test` starts).
#include <QApplication>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "Waits.h"

int main(int argc, char** argv) {
  // Listing the tests needs no display, so CTest can discover X11 tests anywhere.
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) {
      ::testing::InitGoogleTest(&argc, argv);
      return RUN_ALL_TESTS();
    }
  // A test program may ask for a platform of its own (a screen layout, say).
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("VP_TEST_QPA") ? qgetenv("VP_TEST_QPA") : VP_TEST_PLATFORM);
  // Every test process starts in a private HOME; tests needing a fresh one make their own.
  vp::test::Sandbox sandbox;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  vp::test::Watchdog::Install();
  return RUN_ALL_TESTS();
}
