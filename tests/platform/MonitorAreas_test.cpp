/*
 * Checks how a set of screens, and the heads reported within them, becomes one rectangle to show
 * on and a list of the others. Table rows go through SplitIntoMonitors, and both results are
 * compared as text, so a mismatch prints readable geometry beside the row's label.
 */
#include <gtest/gtest.h>

#include "platform/MonitorAreas.h"

namespace vp::platform {
namespace {

// Size comes before position: a 1024 by 768 area at x 1280, y 0 gives "1024x768+1280+0".
std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

// An empty list gives an empty string; otherwise order counts, so the other areas must come back
// in the order the row lists them.
std::string Text(const std::vector<QRect>& areas) {
  std::string out;
  for (const QRect& r : areas) out += (out.empty() ? "" : " ") + Text(r);
  return out;
}

TEST(SplitIntoMonitors, ShowsOnThePrimaryMonitorAndNeverAcrossTheSeamOfTwoHeads) {
  const struct {
    const char* what;
    std::vector<QRect> screens;
    // Index into screens, counted from 0; -1 goes with an empty list.
    int primary;
    std::vector<QRect> heads;
    // For the seam row, QRect puts the centre of a 2048 wide screen at x 1023, the first head's
    // last column.
    QRect shown;
    std::vector<QRect> others;
  } cases[] = {
      {"one screen, no Xinerama", {{0, 0, 1920, 1080}}, 0, {}, {0, 0, 1920, 1080}, {}},
      {"two RandR monitors, the second primary (Xinerama's heads are the same)",
       {{0, 0, 1280, 1024}, {1280, 0, 1024, 768}}, 1, {{0, 0, 1280, 1024}, {1280, 0, 1024, 768}},
       {1280, 0, 1024, 768}, {{0, 0, 1280, 1024}}},
      {"one screen over two equal heads: the centre on the seam belongs to the first",
       {{0, 0, 2048, 768}}, 0, {{0, 0, 1024, 768}, {1024, 0, 1024, 768}}, {0, 0, 1024, 768}, {{1024, 0, 1024, 768}}},
      {"a small head and a large one: the large one holds the centre",
       {{0, 0, 2240, 1200}}, 0, {{0, 0, 640, 480}, {640, 0, 1600, 1200}}, {640, 0, 1600, 1200}, {{0, 0, 640, 480}}},
      {"heads one above the other", {{0, 0, 1024, 1536}}, 0, {{0, 0, 1024, 768}, {0, 768, 1024, 768}},
       {0, 0, 1024, 768}, {{0, 768, 1024, 768}}},
      {"three heads in a row: the middle one", {{0, 0, 3000, 800}}, 0,
       {{0, 0, 1000, 800}, {1000, 0, 1000, 800}, {2000, 0, 1000, 800}}, {1000, 0, 1000, 800},
       {{0, 0, 1000, 800}, {2000, 0, 1000, 800}}},
      {"a head larger than the screen is no part of it", {{0, 0, 800, 600}}, 0, {{0, 0, 1920, 1080}},
       {0, 0, 800, 600}, {}},
      {"no screen", {}, -1, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const MonitorLayout layout = SplitIntoMonitors(c.screens, c.primary, c.heads);
    EXPECT_EQ(Text(layout.primary), Text(c.shown)) << c.what;
    EXPECT_EQ(Text(layout.others), Text(c.others)) << c.what;
  }
}

}  // namespace
}  // namespace vp::platform
