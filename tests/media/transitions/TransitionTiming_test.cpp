// The timing of every effect at its default speed and grain, and how speed, grain and area move it.
#include <gtest/gtest.h>

#include <algorithm>

#include "media/transitions/EffectTable.h"
#include "media/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"

namespace vp::controls {
namespace {

using transitions::FindEffect;

const QSize kScreen(1920, 1080);

// The cap at 255 matches the upper end at which TransitionSeconds stops growing. A speed of 10
// becomes 110 with factor 11 and 210 with factor 21, while 30 becomes 255 with both.
int RandomSpeed(int speed, int factor) { return std::min(255, speed * factor); }

TEST(TransitionTimingTest, EveryEffectAtItsDefaultsLastsBetweenAboutHalfASecondAndFourSeconds) {
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    // The blank takes 0 seconds, so it would fail the lower bound of 0.4.
    if (effect == kBlankEffect) continue;
    for (int mode : {0, 1}) {
      const auto& d = vp::showdata::EffectAt(effect);
      const double seconds = TransitionSeconds(effect, d.DefaultSpeed(mode), d.Grain(mode), kScreen);
      EXPECT_GE(seconds, 0.4) << "effect " << effect << " mode " << mode;
      EXPECT_LE(seconds, 4.0) << "effect " << effect << " mode " << mode;
    }
  }
}

TEST(TransitionTimingTest, NoneAndTheBlankDrawAtOnce) {
  for (int effect : {0, kBlankEffect}) {
    EXPECT_EQ(TransitionSeconds(effect, 255, 1, kScreen), 0.0) << effect;
  }
}

TEST(TransitionTimingTest, TheRandomSpeedFactorsMakeEveryEffectVisiblySlower) {
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    if (effect == kBlankEffect) continue;
    for (int mode : {0, 1}) {
      const auto& d = vp::showdata::EffectAt(effect);
      const int speed = d.DefaultSpeed(mode), grain = d.Grain(mode);
      if (speed == 0) continue;  // 0 times any factor is still 0
      const double fast = TransitionSeconds(effect, speed, grain, kScreen);
      const double normal = TransitionSeconds(effect, RandomSpeed(speed, 11), grain, kScreen);
      const double slow = TransitionSeconds(effect, RandomSpeed(speed, 21), grain, kScreen);
      EXPECT_GE(normal, 1.5 * fast) << "effect " << effect << " mode " << mode;
      // From speed 24 up, factor 11 already reaches the cap (24 * 11 = 264, cut to 255) and so
      // does factor 21. Both durations are then equal, and a strict comparison would fail.
      if (RandomSpeed(speed, 11) < 255) {
        EXPECT_GT(slow, 1.1 * normal) << "effect " << effect;
      }
    }
  }
}

TEST(TransitionTimingTest, ALargerSpeedValueIsAlwaysSlowerUpTo255) {
  const struct { int grain; QSize area; } cases[] = {
      {1, kScreen}, {8, kScreen}, {24, kScreen}, {4, QSize(320, 240)}, {10, QSize(3840, 2160)}};
  for (const auto& c : cases) {
    // Stopping at 254 makes 255 the last value compared. Above 255 the duration no longer grows,
    // so one more step would break the strict check. The two checks after the loop pin both ends:
    // 1000 counts as 255 and -5 as 0.
    for (int speed = 0; speed < 255; ++speed) {
      EXPECT_GT(TransitionSeconds(1, speed + 1, c.grain, c.area), TransitionSeconds(1, speed, c.grain, c.area))
          << "speed " << speed << " grain " << c.grain;
    }
    EXPECT_EQ(TransitionSeconds(1, 1000, c.grain, c.area), TransitionSeconds(1, 255, c.grain, c.area));
    EXPECT_EQ(TransitionSeconds(1, -5, c.grain, c.area), TransitionSeconds(1, 0, c.grain, c.area));
  }
}

TEST(TransitionTimingTest, CoarserGrainTakesFewerStepsAndALargerAreaMore) {
  for (int grain = 1; grain < 40; ++grain) {
    // Neighbouring grains may share a step count, so equality is allowed here. The check after the
    // loop makes sure that the count really falls, to less than a third between grain 1 and grain
    // 24.
    EXPECT_LE(TransitionSteps(grain + 1, kScreen), TransitionSteps(grain, kScreen)) << grain;
  }
  EXPECT_LT(TransitionSteps(24, kScreen), TransitionSteps(1, kScreen) / 3);
  EXPECT_EQ(TransitionSteps(0, kScreen), TransitionSteps(1, kScreen));
  EXPECT_EQ(TransitionSteps(-3, kScreen), TransitionSteps(1, kScreen));
  const QSize areas[] = {QSize(160, 120), QSize(640, 480), kScreen, QSize(3840, 2160)};
  // Each area is compared with the one before it, so the list must stay sorted from small to
  // large.
  for (size_t i = 1; i < std::size(areas); ++i) {
    EXPECT_GT(TransitionSeconds(1, 10, 8, areas[i]), TransitionSeconds(1, 10, 8, areas[i - 1]));
  }
  EXPECT_GE(TransitionSteps(8, QSize(1, 1)), 1);
  // A default QSize is -1 by -1, and even that invalid area must give at least one step.
  EXPECT_GE(TransitionSteps(8, QSize()), 1);
}

}  // namespace
}  // namespace vp::controls
