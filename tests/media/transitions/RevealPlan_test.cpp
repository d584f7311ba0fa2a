// The plan of a reveal: every pixel in exactly one span of its own step, each step's spans
// together and in column order, and each step's bounds around its spans.
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "media/transitions/RevealPlanner.h"

namespace vp::controls::transitions {
namespace {

// The map holds one step a pixel, row after row, at y * width + x. The maps made here use steps
// from 1 to `steps`, so step 0 has no pixels.
struct StepMap {
  const char* name;
  int width, height, steps;
  std::vector<uint16_t> map;
};

// The fixed seed and one draw a pixel, used or not, give the same map on every call.
StepMap Made(const char* name, int width, int height, int steps, uint16_t (*step)(int x, int y, uint32_t r)) {
  StepMap m{name, width, height, steps, std::vector<uint16_t>(size_t(width) * size_t(height))};
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.map[size_t(y) * size_t(width) + size_t(x)] = step(x, y, random());
  return m;
}

// The order matters: RunsGoTheWayThatMakesFewerOfThem picks maps by index.
std::vector<StepMap> Maps() {
  return {
      // Long runs along rows; along columns; single pixels; blocks; one step for all; a lone column.
      Made("rows", 37, 11, 5, [](int, int y, uint32_t) { return uint16_t(1 + y % 5); }),
      Made("columns", 23, 19, 7, [](int x, int, uint32_t) { return uint16_t(1 + x % 7); }),
      Made("noise", 41, 29, 9, [](int, int, uint32_t r) { return uint16_t(1 + r % 9); }),
      Made("blocks", 30, 20, 4, [](int x, int y, uint32_t) { return uint16_t(1 + (x / 6 + y / 5) % 4); }),
      Made("flat", 13, 8, 3, [](int, int, uint32_t) { return uint16_t(2); }),
      Made("one column", 1, 17, 6, [](int, int y, uint32_t) { return uint16_t(1 + y / 3); }),
  };
}

TEST(RevealPlanTest, EveryPixelLiesInOneSpanOfItsStepAndEachStepKeepsColumnOrderAndBounds) {
  for (const StepMap& m : Maps()) {
    SCOPED_TRACE(m.name);
    const RevealPlan plan = PlanFromSteps(m.map, m.width, m.height, m.steps);
    // The spans of step k run from firstOfStep[k] up to firstOfStep[k + 1], so reading steps 0 to
    // 5 of a five-step map needs entries 0 to 6; the plan holds one more, and its last entry is
    // the span count.
    ASSERT_EQ(plan.firstOfStep.size(), size_t(m.steps) + 3);
    ASSERT_EQ(plan.firstOfStep.back(), plan.spans.size());
    ASSERT_EQ(plan.boundsOfStep.size(), size_t(m.steps) + 1);
    std::vector<int> covered(m.map.size(), 0);
    for (int step = 0; step <= m.steps; ++step) {
      QRect around;
      // Tuples compare x before y, and (-1, -1) sorts before every pixel; the strict comparison
      // also refuses the same start twice within a step.
      std::tuple<int, int> last{-1, -1};
      for (uint32_t i = plan.firstOfStep[size_t(step)]; i < plan.firstOfStep[size_t(step) + 1]; ++i) {
        const RevealSpan& s = plan.spans[i];
        ASSERT_GT(s.length, 0);
        const std::tuple<int, int> at{s.x, s.y};
        EXPECT_LT(last, at) << "spans of step " << step << " out of column order";
        last = at;
        for (int k = 0; k < s.length; ++k) {
          const int x = s.x + (plan.columns ? 0 : k), y = s.y + (plan.columns ? k : 0);
          ASSERT_TRUE(x < m.width && y < m.height);
          const size_t p = size_t(y) * size_t(m.width) + size_t(x);
          EXPECT_EQ(m.map[p], step) << "pixel " << x << "," << y;
          ++covered[p];
          // Joining a null rectangle with a pixel gives that pixel, so a step without spans must
          // have null bounds.
          around |= QRect(x, y, 1, 1);
        }
      }
      EXPECT_EQ(plan.boundsOfStep[size_t(step)], around) << "bounds of step " << step;
    }
    // The step check above sees only pixels that some span reaches; the counts also catch gaps (0)
    // and overlaps (2 or more).
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }));
  }
}

// The first map takes 11 runs along its rows but 37 * 11 = 407 down its columns; the second takes
// 23 down and 437 along. The flat one takes 8 along rows against 13 down.
TEST(RevealPlanTest, RunsGoTheWayThatMakesFewerOfThem) {
  const auto maps = Maps();
  EXPECT_FALSE(PlanFromSteps(maps[0].map, maps[0].width, maps[0].height, maps[0].steps).columns);
  EXPECT_TRUE(PlanFromSteps(maps[1].map, maps[1].width, maps[1].height, maps[1].steps).columns);
  const RevealPlan flat = PlanFromSteps(maps[4].map, maps[4].width, maps[4].height, maps[4].steps);
  EXPECT_EQ(flat.spans.size(), size_t(maps[4].height));  // one run a row
}

}  // namespace
}  // namespace vp::controls::transitions
