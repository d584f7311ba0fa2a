// How a configure run ends on a termination request. The program ends for real, so every case
// runs in a fresh copy of the test program (a death test) and reports on standard error.
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Termination.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/ScreenSaverSwitch.h"

using namespace vp::core;

namespace {

void Say(const char* text) { std::fprintf(stderr, "%s\n", text); }

// Reports the closing steps' work as the process ends.
void ReportAtExit() {
  SetProcessExitHook([](int code) {
    std::fprintf(stderr, "exit %d saver %s cursor %d\n", code, vp::platform::SaverActive() ? "on" : "off",
                 vp::platform::CursorDisplayCount());
  });
}

// The state the program is in while the title screen is open.
void ConfigureScreenState() {
  vp::platform::SetSaverActive(false);
  vp::platform::HideMouseCursor();
}

class TerminationDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TerminationDeathTest, ARequestRunsTheStepsInOrderThenTheClosingStepsAndEnds) {
  EXPECT_EXIT(
      {
        ReportAtExit();
        ConfigureScreenState();
        AddBeforeExitStep([] { Say("first"); });
        const int gone = AddBeforeExitStep([] { Say("removed"); });
        AddBeforeExitStep([] {
          Say("second");
          RequestTermination();  // a second request while ending changes nothing
        });
        RemoveBeforeExitStep(gone);
        RequestTermination();
        Say("returned");
      },
      ::testing::ExitedWithCode(0), "first\nsecond\nexit 0 saver on cursor 0\n$");
}

TEST_F(TerminationDeathTest, AHeldRequestWaitsForTheLastRelease) {
  EXPECT_EXIT(
      {
        ReportAtExit();
        ConfigureScreenState();
        AddBeforeExitStep([] { Say("step"); });
        HoldTermination();
        HoldTermination();
        RequestTermination();
        Say(TerminationRequested() ? "held" : "lost");
        ReleaseTermination();
        Say("still held");
        ReleaseTermination();
        Say("returned");
      },
      ::testing::ExitedWithCode(0), "held\nstill held\nstep\nexit 0 saver on cursor 0\n$");
}

TEST(Termination, AReleaseWithoutARequestGoesOn) {
  HoldTermination();
  ReleaseTermination();
  EXPECT_FALSE(TerminationRequested());
}

// A stand-in title screen that stays open until the process ends; once up, the program is sent
// `signal`.
struct OpenTitle : StartupWindows {
  explicit OpenTitle(int signal) : signal(signal) {}
  void ShowSplash() override {}
  void ShowTitle() override {
    AddBeforeExitStep([] { Say("title saved its settings"); });
    QTimer::singleShot(50, [sig = signal] {
      Say("title open");
      ConfigureScreenState();
      std::raise(sig);
    });
  }
  int signal;
  void ShowPlayer() override {}
  bool AnyWindowLoaded() override { return true; }
};

TEST_F(TerminationDeathTest, AConfigureRunEndsOnEachTerminationSignal) {
  // The splash's one-second wait passes at once.
  struct JumpingClock : vp::platform::Clock {
    mutable double now = 1000.2;
    double SecondsSinceMidnight() const override { return now += 0.3; }
  };
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          static JumpingClock clock;
          vp::platform::SetClock(&clock);
          ReportAtExit();
          OpenTitle title(sig);
          RunStartup("/C", title);
          Say("title closed");
        },
        ::testing::ExitedWithCode(0), "title open\ntitle saved its settings\nexit 0 saver on cursor 0\n$");
  }
}

}  // namespace
