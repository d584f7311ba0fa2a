// The slide scheduler on an injected clock, against a stand-in for the player form.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <set>

#include "Waits.h"
#include "platform/Clock.h"
#include "player/PlayerState.h"
#include "player/Scheduler.h"

namespace vp::player {
namespace {

using platform::ManualClock;

class FakeShow : public ShowSource {
 public:
  bool random = false;
  QStringList paths;
  int delay = 5;
  bool IsRandomShow() const override { return random; }
  int PictureCount() const override { return int(paths.size()); }
  QString PicturePath(int index) const override { return paths.value(index - 1); }
  int DisplayTime(int) const override { return delay; }
};

// The form as the scheduler sees it: a transition takes `transitionSeconds` of the clock, then
// its Notify starts the display time and enables the tick. A scheduler that keeps searching or
// waiting far beyond any test's needs fails and is stopped, rather than hanging the test.
class FakeStage : public SlideStage {
 public:
  explicit FakeStage(ManualClock& clock) : clock_(clock) {}

  ManualClock& clock_;
  bool tick = true;
  double transitionSeconds = 0;
  std::set<QString> unloadable;
  std::set<QString> cutShort;  // the next preload of these is cut short by user input (-8)
  QStringList preloads, shown, prefetched;
  std::vector<double> transitionStarts, transitionEnds;
  int prompts = 0, ends = 0, waits = 0;
  bool captionRunning = false;
  std::function<void()> onWait, duringLoadSlide;

  void SetTickEnabled(bool on) override { tick = on; }
  static constexpr int kEndless = 10000;
  int PreloadPicture(const QString& path, bool) override {
    preloads << path;
    if (preloads.size() == kEndless) {
      ADD_FAILURE() << "the search for a picture to preload did not end";
      Player().StopRequested = true;
      return -8;
    }
    if (cutShort.erase(path)) return -8;
    return unloadable.count(path) ? -2 : 0;
  }
  void PrefetchPicture(const QString& path) override { prefetched << path; }
  void LoadSlide(const QString& path, int delay) override {
    shown << path;
    transitionStarts.push_back(clock_.SecondsSinceMidnight());
    clock_.Advance(transitionSeconds);
    Player().SlideDelay = delay;
    Player().SlideStart = platform::RoundHalfEven(clock_.SecondsSinceMidnight());
    transitionEnds.push_back(clock_.SecondsSinceMidnight());
    tick = true;
    if (duringLoadSlide) duringLoadSlide();
  }
  bool CaptionRunning() const override { return captionRunning; }
  void WaitForInput() override {
    ++waits;
    clock_.Advance(0.05);
    if (onWait) onWait();
    if (waits == kEndless) {
      ADD_FAILURE() << "the wait for a click did not end";
      Player().StopRequested = true;
    }
  }
  void OpenPasswordPrompt() override { ++prompts; }
  void RunEndSequence() override { ++ends; }
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock);
    ResetPlayerForRun();
    InitPlayerFlags();
    show.paths = {"/p/a.jpg", "/p/b.gif", "/p/c.bmp"};
  }
  void TearDown() override { platform::SetClock(nullptr); }

  // Lets the Tick timer run for `seconds` of the clock (500 ms per tick while enabled).
  void Run(SlideScheduler& s, double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      clock.Advance(0.5);
      if (stage.tick) s.TickStep();
    }
  }

  // Lets the ticks run until `done` or until `seconds` of the clock have passed.
  template <typename Pred>
  void RunUntil(SlideScheduler& s, Pred done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += 0.5) {
      clock.Advance(0.5);
      if (stage.tick) s.TickStep();
    }
  }

  // Every tick runs synchronously: a scheduler that loops for ever fails the test quickly.
  const test::Within ticks_{"the scheduler's ticks coming back", 20};
  ManualClock clock{36000};
  FakeShow show;
  FakeStage stage{clock};
};

TEST_F(SchedulerTest, CustomShowRunsInSlideOrderPassAfterPass) {
  show.delay = 2;
  SlideScheduler s(show, stage, {});
  Run(s, 16);
  ASSERT_GE(stage.shown.size(), 6);
  EXPECT_EQ(stage.shown.mid(0, 6), (QStringList{"/p/a.jpg", "/p/b.gif", "/p/c.bmp", "/p/a.jpg", "/p/b.gif", "/p/c.bmp"}));
  // The next picture is always preloaded before its turn.
  EXPECT_EQ(stage.preloads.mid(0, 4), (QStringList{"/p/a.jpg", "/p/b.gif", "/p/c.bmp", "/p/a.jpg"}));
}

TEST_F(SchedulerTest, ShuffledPassesArePermutationsWithFreshOrders) {
  show.paths.clear();
  for (int i = 1; i <= 7; ++i) show.paths << QString("/p/%1.jpg").arg(i);
  show.delay = 1;
  for (bool randomShow : {false, true}) {
    SCOPED_TRACE(randomShow ? "random show" : "custom show, C_Random 1");
    ResetPlayerForRun();
    InitPlayerFlags();
    stage.shown.clear();
    stage.tick = true;
    show.random = randomShow;
    SlideScheduler s(show, stage, {.ShuffleCustomShow = !randomShow});
    Run(s, 7 * 6 * 1.5 + 3);
    ASSERT_GE(stage.shown.size(), 7 * 5);
    std::set<QStringList> orders;
    for (int pass = 0; pass < 5; ++pass) {
      QStringList order = stage.shown.mid(pass * 7, 7);
      orders.insert(order);
      QStringList sorted = order;
      sorted.sort();
      EXPECT_EQ(sorted, show.paths) << "pass " << pass;
    }
    EXPECT_GT(orders.size(), 1u) << "every pass had the same order";
  }
}

// The picture decoded ahead before the first tick is the one the first tick shows, in slide
// order and shuffled, and the passes stay whole; a run resumed after the password prompt asks
// for nothing ahead.
TEST_F(SchedulerTest, FirstPictureDecodedAheadIsTheOneShownFirst) {
  show.paths.clear();
  for (int i = 1; i <= 7; ++i) show.paths << QString("/p/%1.jpg").arg(i);
  show.delay = 1;
  for (bool shuffled : {false, true}) {
    SCOPED_TRACE(shuffled ? "shuffled" : "in slide order");
    ResetPlayerForRun();
    InitPlayerFlags();
    stage.shown.clear();
    stage.prefetched.clear();
    stage.tick = true;
    SlideScheduler s(show, stage, {.ShuffleCustomShow = shuffled});
    s.ReadyFirstPicture();
    ASSERT_EQ(stage.prefetched.size(), 1);
    Run(s, 7 * 1.5 + 1);
    ASSERT_GE(stage.shown.size(), 7);
    EXPECT_EQ(stage.shown.front(), stage.prefetched.front());
    QStringList pass = stage.shown.mid(0, 7);
    pass.sort();
    EXPECT_EQ(pass, show.paths);
    s.ReadyFirstPicture();
    EXPECT_EQ(stage.prefetched.size(), 1) << "asked ahead again once the run had begun";
  }
}

TEST_F(SchedulerTest, OnePictureShowRepeatsAfterEachDisplayTime) {
  show.paths = {"/p/only.tga"};
  show.delay = 3;
  SlideScheduler s(show, stage, {});
  Run(s, 14);
  EXPECT_GE(stage.shown.size(), 3);
  EXPECT_EQ(stage.shown.count("/p/only.tga"), stage.shown.size());
}

TEST_F(SchedulerTest, DisplayTimeCountsFromTheEndOfTheTransition) {
  stage.transitionSeconds = 4;
  show.delay = 3;
  SlideScheduler s(show, stage, {});
  Run(s, 30);
  ASSERT_GE(stage.transitionStarts.size(), 3u);
  for (size_t i = 1; i < stage.transitionStarts.size(); ++i) {
    const double shownFor = stage.transitionStarts[i] - stage.transitionEnds[i - 1];
    // Start and end are whole seconds of the clock and ticks come every half second: the
    // delay less up to a second of rounding, at most half a second more.
    EXPECT_GE(shownFor, 3 - 1.0) << "slide " << i;
    EXPECT_LE(shownFor, 3 + 0.5) << "slide " << i;
  }
}

TEST_F(SchedulerTest, CaptionStillArrivingKeepsTheSlideUp) {
  show.delay = 1;
  SlideScheduler s(show, stage, {});
  Run(s, 0.5);
  ASSERT_EQ(stage.shown.size(), 1);
  stage.captionRunning = true;
  Run(s, 10);
  EXPECT_EQ(stage.shown.size(), 1);
  stage.captionRunning = false;
  Run(s, 0.5);
  EXPECT_EQ(stage.shown.size(), 2);
}

TEST_F(SchedulerTest, MidnightEndsTheCurrentSlideEarly) {
  clock.Set(86400 - 20);
  show.delay = 3600;
  SlideScheduler s(show, stage, {});
  Run(s, 1);
  ASSERT_EQ(stage.shown.size(), 1);
  Run(s, 18);
  EXPECT_EQ(stage.shown.size(), 1);  // an hour's slide before midnight stays
  Run(s, 4);                         // the clock wraps to 0
  EXPECT_EQ(stage.shown.size(), 2);
}

TEST_F(SchedulerTest, StopRequestEndsOrAsksForThePassword) {
  struct Case {
    int usePassword;
    QString password;
    bool accepted;
    int prompts, ends;
  } cases[] = {
      {0, "SECRET", false, 0, 1},  // switch off
      {1, "", false, 0, 1},        // no password set (or a test run / presentation mode)
      {1, "SECRET", false, 1, 0},  // the prompt stands between the stop and the end
      {1, "SECRET", true, 0, 1},   // the password was typed: the next tick ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usePassword * 100 + c.accepted * 10 + !c.password.isEmpty());
    ResetPlayerForRun();
    InitPlayerFlags();
    FakeStage st(clock);
    SlideScheduler s(show, st, {});
    Player().UsePassword = c.usePassword;
    Player().RunPassword = c.password;
    Player().PasswordAccepted = c.accepted;
    for (int i = 0; i < 4; ++i) s.TickStep();
    Player().StopRequested = true;
    s.TickStep();
    EXPECT_EQ(st.prompts, c.prompts);
    EXPECT_EQ(st.ends, c.ends);
    EXPECT_FALSE(st.tick);
  }
}

TEST_F(SchedulerTest, CancelAfterACutPreloadGoesOnWithThePictureThatWasCut) {
  for (const bool shuffled : {false, true}) {
    SCOPED_TRACE(shuffled ? "shuffled" : "in order");
    ResetPlayerForRun();
    InitPlayerFlags();
    FakeStage st(clock);
    SlideScheduler s(show, st, {.ShuffleCustomShow = shuffled});
    Player().UsePassword = 1;
    Player().RunPassword = "SECRET";
    st.duringLoadSlide = [&] {
      // The key comes while the first slide's follower is being loaded.
      if (st.shown.size() == 1) st.cutShort = {show.PicturePath(Player().Pictures.Order()[2])};
    };
    for (int i = 0; i < 4 && st.prompts == 0; ++i) s.TickStep();
    ASSERT_EQ(st.prompts, 1);
    const std::vector<int> order = Player().Pictures.Order();
    // Cancel at the prompt, as the form does it.
    Player().StopRequested = false;
    s.Resume();
    st.tick = true;
    const auto shownSoFar = [&] { return int(st.shown.size()); };
    for (double t = 0; t < 40 && shownSoFar() < 4; t += 0.5) {
      clock.Advance(0.5);
      if (st.tick) s.TickStep();
    }
    ASSERT_EQ(st.shown.size(), 4);
    // The rest of the pass in its order, the cut picture first, then the next pass.
    EXPECT_EQ(st.shown.mid(0, 3),
              (QStringList{show.PicturePath(order[1]), show.PicturePath(order[2]), show.PicturePath(order[3])}));
    EXPECT_EQ(Player().Pictures.Pass(), 2);
  }
}

TEST_F(SchedulerTest, UnloadablePictureIsSkipped) {
  stage.unloadable = {"/p/b.gif"};
  show.delay = 1;
  SlideScheduler s(show, stage, {});
  Run(s, 10);
  ASSERT_GE(stage.shown.size(), 4);
  EXPECT_EQ(stage.shown.mid(0, 4), (QStringList{"/p/a.jpg", "/p/c.bmp", "/p/a.jpg", "/p/c.bmp"}));
  EXPECT_EQ(stage.ends, 0);
}

TEST_F(SchedulerTest, SearchEndsOnceEveryPictureHasFailed) {
  stage.unloadable = {"/p/a.jpg", "/p/b.gif", "/p/c.bmp"};
  SlideScheduler s(show, stage, {});
  s.TickStep();
  EXPECT_EQ(stage.preloads.size(), 3);
  EXPECT_TRUE(stage.shown.isEmpty());
  EXPECT_EQ(stage.ends, 1);

  // The same when the pictures become unreadable during the show, also in presentation mode,
  // whose preloads cannot be cut short.
  for (bool presentation : {false, true}) {
    ResetPlayerForRun();
    InitPlayerFlags();
    FakeStage st(clock);
    st.onWait = [] { Player().AdvanceClicked = true; };
    SlideScheduler s2(show, st, {.PresentationMode = presentation});
    st.duringLoadSlide = [&] { st.unloadable = {"/p/a.jpg", "/p/b.gif", "/p/c.bmp"}; };
    for (int i = 0; i < 10 && st.ends == 0; ++i) {
      clock.Advance(0.5);
      if (st.tick) s2.TickStep();
    }
    EXPECT_EQ(st.shown.size(), 1);
    EXPECT_EQ(st.preloads.size(), 1 + 3);
    EXPECT_EQ(st.ends, 1);
  }
}

TEST_F(SchedulerTest, StopDuringFailingSearchEndsIt) {
  show.paths = {"/p/a.jpg", "/p/b.gif", "/p/c.bmp", "/p/d.pcx"};
  class StoppingStage : public FakeStage {
   public:
    using FakeStage::FakeStage;
    int PreloadPicture(const QString& path, bool c) override {
      Player().StopRequested = true;  // a key during the error label of the first failure
      return FakeStage::PreloadPicture(path, c);
    }
  } st(clock);
  st.unloadable = {"/p/a.jpg", "/p/b.gif", "/p/c.bmp", "/p/d.pcx"};
  SlideScheduler s(show, st, {});
  s.TickStep();
  EXPECT_EQ(st.preloads.size(), 1);  // the search gave up at the stop, not after every picture
  EXPECT_EQ(st.ends, 1);
}

TEST_F(SchedulerTest, MetafileAfterAFailedPictureIsNotSkipped) {
  show.paths = {"/p/a.jpg", "/p/b.gif", "/p/c.WMF"};
  stage.unloadable = {"/p/b.gif"};
  show.delay = 1;
  SlideScheduler s(show, stage, {});
  Run(s, 8);
  ASSERT_GE(stage.shown.size(), 3);
  EXPECT_EQ(stage.shown.mid(0, 3), (QStringList{"/p/a.jpg", "/p/c.WMF", "/p/a.jpg"}));
  EXPECT_FALSE(stage.preloads.contains("/p/c.WMF"));  // drawn from its file at transition time
}

TEST_F(SchedulerTest, PresentationModeWaitsForAClickAfterTwoSeconds) {
  show.delay = 30;
  int waits = 0;
  double firstWait = 0;
  stage.onWait = [&] {
    if (waits++ == 0) firstWait = clock.SecondsSinceMidnight();
    if (waits == 10) Player().AdvanceClicked = true;
  };
  SlideScheduler s(show, stage, {.PresentationMode = true});
  RunUntil(s, [&] { return stage.shown.size() == 2; }, 10);
  ASSERT_EQ(stage.shown.size(), 2);
  EXPECT_EQ(Player().SlideDelay, 2);
  EXPECT_EQ(waits, 10);  // waited for the click, then advanced
  // Whole seconds of the clock: the 2 seconds are 1 to 2.5 seconds of the real clock.
  EXPECT_GE(firstWait - stage.transitionEnds[0], 1.0);
  EXPECT_LE(firstWait - stage.transitionEnds[0], 2.5);
  EXPECT_FALSE(Player().AdvanceClicked);

  // A click while the slide is still up counts; a key (stop) during the wait ends at once.
  Player().AdvanceClicked = true;
  RunUntil(s, [&] { return stage.shown.size() == 3; }, 10);
  EXPECT_EQ(stage.shown.size(), 3);
  EXPECT_EQ(waits, 10);
  stage.onWait = [] { Player().StopRequested = true; };
  RunUntil(s, [&] { return stage.ends > 0; }, 10);
  EXPECT_EQ(stage.shown.size(), 3);
  EXPECT_EQ(stage.ends, 1);
}

TEST_F(SchedulerTest, TickNestedInALongStepLeavesTheEndToTheOuterOne) {
  show.delay = 1;
  SlideScheduler s(show, stage, {});
  stage.duringLoadSlide = [&] {
    Player().StopRequested = true;
    s.TickStep();  // a tick that fired while the transition was running
    EXPECT_EQ(stage.ends, 0);
  };
  s.TickStep();
  EXPECT_EQ(stage.ends, 1);
  EXPECT_EQ(stage.preloads.size(), 1);  // no preload after the stop
}

TEST_F(SchedulerTest, PassLimitEndsAfterTheLastSlideOfThePass) {
  show.delay = 2;
  SlideScheduler s(show, stage, {.PassLimit = 1});
  Run(s, 30);
  EXPECT_EQ(stage.shown, (QStringList{"/p/a.jpg", "/p/b.gif", "/p/c.bmp"}));
  EXPECT_EQ(stage.ends, 1);
  ASSERT_EQ(stage.transitionEnds.size(), 3u);
  EXPECT_GE(clock.SecondsSinceMidnight() - stage.transitionEnds[2], 1.5);  // the last one had its time
}

}  // namespace
}  // namespace vp::player
