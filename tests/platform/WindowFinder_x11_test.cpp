/*
 * Runs the caption lookup and the screen-saver switch against a live X11 display, using a real
 * shown window whose title carries the process number so that another run's window cannot match
 * it.
 */
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ScreenSaverSwitch.h"
#include "platform/WindowFinder.h"
#include "platform/X11Display.h"

using namespace vp::platform;

TEST(WindowFinderX11, SeesAShownWindowByItsExactTitle) {
  ASSERT_TRUE(x11::Available());
  const QString title = QStringLiteral("vuemont running test %1").arg(QCoreApplication::applicationPid());
  EXPECT_TRUE(IsCaptionFree(title));
  QWidget w;
  w.setWindowTitle(title);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(IsCaptionFree(title));
  EXPECT_TRUE(IsCaptionFree(title + " "));  // exact titles only
  EXPECT_TRUE(x11::WindowExists(w.winId()));
  EXPECT_EQ(x11::WindowTitle(w.winId()), title);
  w.hide();
  w.close();
  QTest::qWait(1);
}

TEST(WindowFinderX11, SwitchingTheDisplaysSaverIsHarmless) {
  // Off comes first so that both changes are seen; the test ends with the saver on.
  SetSaverActive(false);
  EXPECT_FALSE(SaverActive());
  SetSaverActive(true);
  EXPECT_TRUE(SaverActive());
}
