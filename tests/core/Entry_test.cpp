/*
 * Feeds command lines to RunStartup and checks the outcome it returns, the windows it asks for and
 * the state it leaves behind. FakeWindows records each request and counts open windows, which
 * close through zero-delay timers, so the count falls only when the event loop runs. The fixture
 * swaps in a clock that moves on by itself and a Sandbox for the settings and the trace log.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Paths.h"
#include "platform/ScreenSaverSwitch.h"
#include "platform/WindowFinder.h"

using namespace vp::core;

namespace {

// Stand-ins for the splash, title screen and player: each "window" closes itself on the next
// turn of the event loop.
struct FakeWindows : StartupWindows {
  QStringList shown;
  int open = 0;
  void Open(const QString& name) {
    shown << name;
    ++open;
    QTimer::singleShot(0, [this] { --open; });
  }
  // The splash is recorded but not counted as open, so AnyWindowLoaded stays false until the title
  // or the player is asked for.
  void ShowSplash() override { shown << "splash"; }
  void ShowTitle() override { Open("title"); }
  void ShowPlayer() override { Open("player"); }
  bool AnyWindowLoaded() override { return open > 0; }
};

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The one-second wait after the splash passes at once on a clock that jumps.
    vp::platform::SetClock(&clock);
    QTimer::singleShot(0, [] {});
  }
  void TearDown() override {
    // The clock is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    vp::platform::SetClock(nullptr);
    SetTraceEnabled(false);
  }
  struct JumpingClock : vp::platform::Clock {
    mutable double now = 1000.2;
    // Each reading moves time on by 0.3: the first gives 1000.5, then 1000.8, 1001.1 and so on, so
    // a one-second wait is over after about four more readings. The member is mutable because the
    // method is const.
    double SecondsSinceMidnight() const override { return now += 0.3; }
  } clock;
  vp::test::Sandbox box;
};

TEST_F(EntryTest, DispatchesOnTheFirstTwoCharacters) {
  const struct {
    const char* line;
    StartupOutcome outcome;
    const char* shown;
    bool testMode;
  } cases[] = {
      {"", StartupOutcome::Configured, "splash,title", false},
      {"/c", StartupOutcome::Configured, "splash,title", false},
      {"/C:1234", StartupOutcome::Configured, "splash,title", false},
      {"/c 1234", StartupOutcome::Configured, "splash,title", false},
      {"/S", StartupOutcome::Showed, "player", false},
      {"/s", StartupOutcome::Showed, "player", false},
      {"/S /t", StartupOutcome::Showed, "player", true},
      {"/S /T", StartupOutcome::Showed, "player", false},
      {"/p 1234", StartupOutcome::Ignored, "", false},
      {"/a", StartupOutcome::Ignored, "", false},
      {"/x", StartupOutcome::Ignored, "", false},
  };
  // The leading switch matches in either case, yet "/t" after it does not: "/S /t" turns TestMode
  // on and "/S /T" leaves it off.
  for (const auto& c : cases) {
    FakeWindows w;
    EXPECT_EQ(RunStartup(c.line, w), c.outcome) << c.line;
    EXPECT_EQ(w.shown.join(','), c.shown) << c.line;
    // For ignored switches the table's testMode value is only a filler and is not compared.
    if (c.outcome != StartupOutcome::Ignored) {
      EXPECT_EQ(App().TestMode, c.testMode) << c.line;
    }
  }
}

TEST_F(EntryTest, ConfigureAndShowRunsRestoreTheSystemState) {
  FakeWindows w;
  // Starts from the disturbed state, saver off and cursor hidden, so the checks below can pass
  // only if the run put both back.
  vp::platform::SetSaverActive(false);
  vp::platform::HideMouseCursor();
  RunStartup("/S", w);
  EXPECT_TRUE(vp::platform::SaverActive());
  EXPECT_GE(vp::platform::CursorDisplayCount(), 0);
}

TEST_F(EntryTest, ASecondShowRunEndsWithoutTouchingAnything) {
  vp::platform::CaptionMarker running(kPlayerCaption);
  FakeWindows w;
  vp::platform::SetSaverActive(false);
  EXPECT_EQ(RunStartup("/s", w), StartupOutcome::AlreadyRunning);
  EXPECT_TRUE(w.shown.isEmpty());
  // A full "/S" run would have switched the saver back on; finding it still off shows that this
  // one ended before that step.
  EXPECT_FALSE(vp::platform::SaverActive());
  vp::platform::SetSaverActive(true);
}

TEST_F(EntryTest, OtherSwitchesStillLoadTheSettings) {
  box.Write(vp::platform::WindowsFolder() + "Vuemont Plexa.ini", "[Vuemont Plexa]\r\nErrorTrace=ON\r\n");
  FakeWindows w;
  RunStartup("/p", w);
  const QByteArray log = vp::test::Sandbox::Read(vp::platform::TraceLogPath());
  // This line reaches the log only if ErrorTrace=ON was read from the file, which makes it the
  // proof that settings were loaded although "/p" opens no window.
  EXPECT_TRUE(log.contains("Starting vmplay52"));
  EXPECT_FALSE(log.contains("Configuring"));
}

TEST_F(EntryTest, TracesTheModeAndKeepsTheStoredPasswordInPresentationMode) {
  box.Write(vp::platform::WindowsFolder() + "Vuemont Plexa.ini",
            "[Vuemont Plexa]\r\nErrorTrace=ON\r\nPresentation_Mode= 1\r\nPassword=" +
                ScramblePassword("ABC").toLatin1() + "\r\n");
  FakeWindows w;
  RunStartup("/S", w);
  // The run asks for no password, but a later save must not erase the stored one.
  EXPECT_EQ(CurrentSettings().SaverPassword, "ABC");
  // Saving writes the password held in memory, so a run that had blanked it there would also wipe
  // it from the file.
  SaveSettings();
  EXPECT_TRUE(vp::test::Sandbox::Read(SettingsFilePath()).contains("Password=" + ScramblePassword("ABC").toLatin1()));
  EXPECT_TRUE(vp::test::Sandbox::Read(vp::platform::TraceLogPath()).contains("Running vmplay52"));
}

}  // namespace
