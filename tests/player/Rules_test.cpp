// The player's small rules: where a picture goes, the mouse jump, pass orders, error texts,
// caption looks and the sound commands.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <set>

#include "Waits.h"
#include "platform/Clock.h"
#include "player/CaptionEffects.h"
#include "player/ClockTimer.h"
#include "player/ColourNumbers.h"
#include "player/FitSlide.h"
#include "player/LoadErrors.h"
#include "player/MouseCheck.h"
#include "player/PassOrder.h"
#include "player/PlayerState.h"
#include "player/SlideEffect.h"
#include "player/SoundCommands.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/EffectSelection.h"

namespace vp::player {
namespace {

// Inputs come as top before left and height before width, while the expected SlideRect reads left,
// top, width, height. The case at top 10, left 20 shows it: half of 800 by 600 is 400 by 300, so
// left is 20 + 200 = 220 and top is 10 + 150 = 160.
TEST(FitSlide, PlacesPicturesAsTheTableSays) {
  struct Case {
    const char* what;
    double top, left, areaH, areaW, picH, picW, percent;
    bool scale;
    // Worked case: 800 wide by 700 high would need the full 700 at width 800, more than the 600
    // available, so height rules and the width becomes 600 * 800 / 700, about 685.7, centred at
    // about 57.1. At 150 percent, centring would give -200 and -150, but both are held at 0.
    SlideRect want;
  } cases[] = {
      {"scaled up to the whole screen", 0, 0, 600, 800, 300, 400, 100, true, {0, 0, 800, 600}},
      {"scaled to half the screen", 0, 0, 600, 800, 300, 400, 50, true, {200, 150, 400, 300}},
      {"own size, centred", 0, 0, 600, 800, 300, 400, 100, false, {200, 150, 400, 300}},
      {"portrait fills the height", 0, 0, 600, 800, 400, 300, 100, true, {175, 0, 450, 600}},
      {"landscape too tall for the width rule", 0, 0, 600, 800, 700, 800, 100, true,
       {(800 - 600 * 800 / 700.0) / 2, 0, 600 * 800 / 700.0, 600}},
      {"panorama", 0, 0, 600, 800, 100, 1000, 100, true, {0, 260, 800, 80}},
      {"own size, wider than the screen", 0, 0, 600, 800, 1000, 1600, 100, false, {0, 50, 800, 500}},
      {"own size, taller than the screen", 0, 0, 600, 800, 2000, 1000, 100, false, {250, 0, 300, 600}},
      {"own size, exactly the screen width", 0, 0, 600, 800, 300, 800, 100, false, {0, 150, 800, 300}},
      {"area not at the origin", 10, 20, 600, 800, 300, 400, 50, true, {220, 160, 400, 300}},
      {"larger than the area never starts left of it", 0, 0, 600, 800, 300, 400, 150, true, {0, 0, 1200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SlideRect r = FitSlide(c.top, c.left, c.areaH, c.areaW, c.picH, c.picW, c.percent, c.scale);
    // A tolerance is needed because widths such as 685.714... have no exact double.
    EXPECT_NEAR(r.Left, c.want.Left, 1e-9);
    EXPECT_NEAR(r.Top, c.want.Top, 1e-9);
    EXPECT_NEAR(r.Width, c.want.Width, 1e-9);
    EXPECT_NEAR(r.Height, c.want.Height, 1e-9);
  }
}

// The limit applies to each axis separately and is measured from the stored origin: a difference
// of 1200 still continues, 1201 is a jump. The first event only sets the origin.
TEST(MouseCheck, OnlyAJumpBetweenTwoEventsEndsTheShow) {
  MouseOrigin origin;
  EXPECT_EQ(CheckMouseMove(origin, 5000, 5000, false, false), MouseVerdict::First);
  EXPECT_EQ(CheckMouseMove(origin, 6200, 5000, false, false), MouseVerdict::Continue);  // 1200
  EXPECT_EQ(CheckMouseMove(origin, 6200, 3800, false, false), MouseVerdict::Continue);
  // A slow drift far from the start never ends the show: the origin follows the mouse.
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(CheckMouseMove(origin, 6200 + 600 * i, 3800, false, false), MouseVerdict::Continue);
  // The drift ended at 6200 + 600 * 20 = 18200, so this is one unit over the limit from there, not
  // from the start at 5000.
  EXPECT_EQ(CheckMouseMove(origin, 18200 + 1201, 3800, false, false), MouseVerdict::Jump);
  EXPECT_EQ(origin.X, 18200);  // the form keeps its origin on a jump
  // X equals the kept origin, so the vertical difference of 1201 alone makes this a jump. The last
  // argument decides whether the origin moves along with it.
  EXPECT_EQ(CheckMouseMove(origin, 18200, 3800 - 1201, false, true), MouseVerdict::Jump);
  EXPECT_EQ(origin.Y, 3800 - 1201);  // the picture's follows

  MouseOrigin untouched;
  EXPECT_EQ(CheckMouseMove(untouched, 0, 0, true, false), MouseVerdict::Ignored);
  // 90000 is far over the limit, yet with the fourth argument true the event is neither judged nor
  // remembered.
  EXPECT_EQ(CheckMouseMove(untouched, 90000, 0, true, false), MouseVerdict::Ignored);
  EXPECT_FALSE(untouched.IsSet());
}

TEST(PassOrder, SequentialAndShuffledPasses) {
  const test::Within drawing("every pass order being drawn", 10);
  PassOrder sequential;
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(sequential.Next(3, false));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
  // Seven draws from three entries are two full passes and the first draw of a third. A pass
  // counts from its first draw.
  EXPECT_EQ(sequential.Pass(), 3);

  platform::ManualClock clock(1000);
  // The clock is shared by the whole process and held by pointer, so it has to be taken out again
  // before this local one is destroyed.
  platform::SetClock(&clock);
  PassOrder shuffled;
  std::set<std::vector<int>> orders;
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<int> order;
    for (int i = 0; i < 9; ++i) order.push_back(shuffled.Next(9, true));
    // The order goes into the set before it is sorted; afterwards every pass would look the same
    // and the set would hold one entry.
    orders.insert(order);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    clock.Advance(1.234);  // the generator is seeded from the clock at every pass
  }
  // Two shuffles may coincide by chance, so the check asks only that the six passes are not all
  // alike.
  EXPECT_GT(orders.size(), 1u);
  platform::SetClock(nullptr);

  PassOrder empty;
  // Entries are numbered from 1, so 0 can stand for an empty list.
  EXPECT_EQ(empty.Next(0, true), 0);
  PassOrder big;  // the largest list discovery gives
  EXPECT_GE(big.Next(32500, true), 1);
  std::vector<int> order = big.Order();
  // Slot 0 is not part of the order, so sorting starts at slot 1 and entry i must then equal i.
  std::sort(order.begin() + 1, order.end());
  for (int i = 1; i <= 32500; ++i) ASSERT_EQ(order[i], i);
}

TEST(LoadErrors, ReasonsByStatus) {
  // Codes without a reason of their own, here -8 and -99, give an empty text.
  const std::pair<int, const char*> reasons[] = {
      {-1, "Cannot find the image file"},
      {-2, "The image file type is unknown or unable to read file type"},
      {-3, "Error locking memory"},
      {-4, "Error dithering the image"},
      {-5, "Error quantizing the image palette"},
      {-6, "Error reading the file"},
      {-7, "Cannot allocate memory for the image"},
      {-8, ""},
      {-99, ""},
  };
  for (const auto& [status, text] : reasons) EXPECT_EQ(LoadErrorReason(status), text) << status;
  EXPECT_EQ(LoadErrorCaption(-6, "/p/x.pcx", 3),
            "/p/x.pcx  could not be displayed because --  Error reading the file");
  // With status -1 and a last argument of 0, the caption holds neither the path nor the reason.
  EXPECT_EQ(LoadErrorCaption(-1, "/p/x.pcx", 0), "The screen saver can not find any pictures to display.");
}

TEST(CaptionEffects, TwentyFourDistinctLooks) {
  const CaptionEffectTable table = FillCaptionEffects();
  std::set<int> effects;
  // Rows count from 1. A repeated effect number would collapse in the set and bring its size below
  // 24.
  for (int row = 1; row <= kCaptionEffectCount; ++row) effects.insert(table[row].Effect);
  EXPECT_EQ(effects.size(), 24u);
  EXPECT_EQ(table[1].Effect, 5);
  EXPECT_EQ(table[14].Param1, 2);
  EXPECT_EQ(table[20].Effect, 39);
  EXPECT_EQ(table[20].Param1, 0);
  EXPECT_EQ(table[20].Param2, 4);
  EXPECT_EQ(table[24].Effect, 49);
}

TEST(SlideEffect, RandomPicksGetTheRandomSpeedOwnEffectsTheirOwn) {
  showdata::EffectSelection& selection = showdata::CurrentEffectSelection();
  // The selection is shared and the line above holds a reference to it, so a copy is kept here and
  // put back at the end for later tests.
  const showdata::EffectSelection saved = selection;
  selection.Entries.fill(0);
  // With one candidate the random pick is predictable: it must be 17.
  selection.Entries[17] = 1;  // only one effect enabled
  selection.NoEffectEnabled = false;
  struct Case {
    bool randomShow;
    int effect, speed, mode, adjuster;
    // An own effect, 23, keeps its speed of 77. Effect 114 asks for a random pick even in a show
    // that is not random, and then 77 gives way to RandomEffectSpeed. A random show replaces 23 in
    // the same way.
    SlideEffect want;
  } cases[] = {
      {false, 23, 77, 0, 3, {23, showdata::EffectAt(23).Grain(0), 77, false}},
      {false, 114, 77, 1, 3, {17, showdata::EffectAt(17).Grain(1), showdata::RandomEffectSpeed(17, 1, 3), true}},
      {true, 23, 77, 0, 2, {17, showdata::EffectAt(17).Grain(0), showdata::RandomEffectSpeed(17, 0, 2), true}},
  };
  for (const Case& c : cases) {
    const SlideEffect got = ChooseSlideEffect(c.randomShow, c.effect, c.speed, c.mode, c.adjuster);
    EXPECT_EQ(got.Effect, c.want.Effect);
    EXPECT_EQ(got.Grain, c.want.Grain);
    EXPECT_EQ(got.Speed, c.want.Speed);
    EXPECT_EQ(got.PickedAtRandom, c.want.PickedAtRandom);
  }
  selection.Entries.fill(0);  // nothing enabled: random picks draw no transition
  selection.NoEffectEnabled = true;
  EXPECT_EQ(ChooseSlideEffect(true, 5, 5, 0, 1).Effect, 0);
  EXPECT_EQ(ChooseSlideEffect(false, 114, 5, 0, 1).Effect, 0);
  selection = saved;
}

// Both items write to one log, so a test can check the order between commands and file names as
// well as their values.
class RecordingItems : public SoundItems {
 public:
  QStringList log;
  void SetCommand(const QString& v) override { log << "command=" + v; }
  void SetFileName(const QString& v) override { log << "file=" + v; }
};

TEST(SoundCommands, StartCommandsAndSlideSounds) {
  EXPECT_EQ(StartCommand(true, 1, 0), "CLI1");
  EXPECT_EQ(StartCommand(true, 0, 1), "CLI2");
  // The first argument selects the pair of commands: 1, 0 gives CLI1 when it is true and CLI4 when
  // it is false.
  EXPECT_EQ(StartCommand(false, 1, 1), "CLI3");
  EXPECT_EQ(StartCommand(false, 1, 0), "CLI4");

  RecordingItems items;
  // The same sound on two slides is still a change on both items every time.
  SendCustomSlideSound(items, "/s/a.wav", 1);
  SendCustomSlideSound(items, "/s/a.wav", 1);
  SendCustomSlideSound(items, "", 1);  // a slide without sound sends nothing
  SendCustomSlideSound(items, "Sound Off", 0);
  // Each call that sends adds four entries, clearing each item before setting it. Three such calls
  // make twelve; the empty sound adds none.
  EXPECT_EQ(items.log, (QStringList{"command=", "command=CLP1", "file=", "file=/s/a.wav", "command=",
                                    "command=CLP1", "file=", "file=/s/a.wav", "command=", "command=CLP0",
                                    "file=", "file=Sound Off"}));

  // Starts from fresh player state, so that the six picks below line up with two whole passes.
  ResetPlayerForRun();
  RecordingItems random;
  SendRandomSlideSound(random, {});
  EXPECT_TRUE(random.log.isEmpty());
  const QStringList sounds{"/s/1.wav", "/s/2.mid", "/s/3.wav"};
  for (int i = 0; i < 6; ++i) SendRandomSlideSound(random, sounds);
  // Six picks log two entries each and no command. The test must stop here on another size, since
  // the loop below indexes up to 11.
  ASSERT_EQ(random.log.size(), 12);
  for (int pass = 0; pass < 2; ++pass) {
    QStringList files;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(random.log[pass * 6 + i * 2], "file=");
      // Drops the five characters of "file=" to leave the path.
      files << random.log[pass * 6 + i * 2 + 1].mid(5);
    }
    files.sort();
    // Sorted, each pass must hold all three sounds, so none repeats before the others have had
    // their turn.
    EXPECT_EQ(files, sounds) << "pass " << pass;
  }
}

TEST(ClockTimer, FiresOnTheInjectedClock) {
  // Thirty seconds before the end of the day, so the interval has to be measured over the change
  // of day.
  platform::ManualClock clock(86400 - 30);
  platform::SetClock(&clock);
  ClockTimer timer;
  // The interval is in milliseconds, while the clock advances in seconds.
  timer.setInterval(60000);
  QSignalSpy fired(&timer, &ClockTimer::Timer);
  QSignalSpy checked(&timer, &ClockTimer::ClockChecked);
  timer.setEnabled(true);
  clock.Advance(59);
  // Forgets looks made before the advance. Only a later one proves that the timer saw 59 s and
  // still did not fire.
  checked.clear();
  ASSERT_TRUE(test::WaitFor("the timer looking at the clock after 59 s", 5, [&] { return checked.count() > 0; }));
  EXPECT_EQ(fired.count(), 0);
  clock.Advance(1.5);  // across midnight
  EXPECT_TRUE(test::WaitFor("the timer firing after 60.5 s", 5, [&] { return fired.count() == 1; }));

  // Switched off, it stays silent while another timer on the same clock fires.
  timer.setEnabled(false);
  // Silence cannot be waited for, so the witness shows that the advanced time was noticed. 120 s
  // is twice the first timer's interval.
  ClockTimer witness;
  witness.setInterval(1000);
  QSignalSpy witnessFired(&witness, &ClockTimer::Timer);
  witness.setEnabled(true);
  clock.Advance(120);
  ASSERT_TRUE(test::WaitFor("the running timer firing", 5, [&] { return witnessFired.count() > 0; }));
  EXPECT_EQ(fired.count(), 1);
  platform::SetClock(nullptr);
}

TEST(ColourNumbers, SixteenColoursByNumber) {
  const QRgb colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                          0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // The mask drops the alpha byte of a QRgb: opaque 0xFF000080 compares as 0x000080.
  for (int number = 0; number < 16; ++number)
    EXPECT_EQ(ColourNumber(number).rgb() & 0xFFFFFF, colours[number]) << "colour number " << number;
  for (int outside : {-1, 16, 32767})  // a hand-edited file: black, not a crash
    EXPECT_EQ(ColourNumber(outside).rgb() & 0xFFFFFF, 0u) << "colour number " << outside;
}

}  // namespace
}  // namespace vp::player
