// The display's own screen saver as the X server sees it while the program switches it off and
// on, on a private server whose saver comes after one idle second.
#include <gtest/gtest.h>

#include "PrivateXServer.h"
#include "Waits.h"
#include "platform/ScreenSaverSwitch.h"
#include "platform/X11Display.h"

// Xlib after the Qt headers: its macros break them.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

using namespace vp;

namespace {

struct SaverState {
  int state = -1;         // ScreenSaverOff, ScreenSaverOn or ScreenSaverDisabled
  unsigned long idle = 0; // milliseconds without input
};

SaverState Query(Display* d) {
  SaverState s;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) {
    s.state = info->state;
    s.idle = info->idle;
  }
  XFree(info);
  return s;
}

TEST(ScreenSaverSwitch, TheServersSaverStaysAwayWhileSwitchedOffAndComesOnceSwitchedOn) {
  test::PrivateXServer server({800, 600}, 10000, 24, test::PrivateXServer::ProgramDisplay::ThisServer);
  ASSERT_TRUE(server.Running());
  ASSERT_TRUE(platform::x11::Available());
  Display* look = server.Connection();
  XSetScreenSaver(look, 1, 0, DontPreferBlanking, AllowExposures);
  XResetScreenSaver(look);
  XSync(look, False);

  platform::SetSaverActive(false);
  EXPECT_FALSE(platform::SaverActive());
  // Idle well past the saver's time by the server's own count: it would be on by now.
  ASSERT_TRUE(test::WaitFor("two idle seconds on the server", 20, [&] { return Query(look).idle >= 2000; }));
  EXPECT_EQ(Query(look).state, ScreenSaverOff) << "the saver came while switched off";

  platform::SetSaverActive(true);
  EXPECT_TRUE(platform::SaverActive());
  EXPECT_TRUE(test::WaitFor("the saver coming once switched on", 20, [&] { return Query(look).state == ScreenSaverOn; }));
}

}  // namespace
