/*
 * Pins the effect table row by row, then the speed worked out for a randomly drawn effect, then
 * the draw itself. The table and speed tests only look values up by row number. The drawing tests
 * share state: they install a number source or seed the built-in generator, call
 * BuildEffectCatalogue so that the current selection counts, and only then call PickRandomEffect.
 * A draw gives a row number from 1 to 113, or 0 when nothing can be drawn.
 */
#include <set>

#include "ShowDataFixture.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/EffectSelection.h"
#include "showdata/Random.h"

using namespace vp::showdata;

namespace {

// The whole table, row by row: names exactly as shown (odd blanks and the repeated name
// included), then speed and grain for "Normal" and for "Super fine". "Random Effect" has none.
TEST(EffectCatalogue, HoldsTheRowsAsTabled) {
  // Index 0 in the column names is "Normal" and 1 is "Super fine", the same numbers passed as mode
  // to DefaultSpeed and Grain below.
  const struct { int row; const char* name; int s0, g0, s1, g1; } rows[] = {
      {0, "None", 0, 1, 1, 1},
      {1, "Left To Right", 10, 8, 2, 1},
      {2, "Right To Left", 10, 8, 2, 1},
      {3, "Top To Bottom", 10, 8, 2, 1},
      {4, "Bottom To Top", 10, 8, 2, 1},
      {5, "Horiz Wipe In", 10, 8, 2, 1},
      {6, "Horiz Wipe Out", 10, 8, 2, 1},
      {7, "Vert Wipe In", 10, 8, 2, 1},
      {8, "Vert Wipe Out", 10, 8, 2, 1},
      {9, "Slide Up", 10, 8, 2, 1},
      {10, "Slide Down", 10, 8, 2, 1},
      {11, "Push Up1", 10, 8, 2, 1},
      {12, "Push Down1", 10, 8, 2, 1},
      {13, "Diag TL", 2, 8, 1, 5},
      {14, "Diag BL", 2, 8, 1, 5},
      {15, "Diag TR", 2, 8, 1, 5},
      {16, "Diag BR", 2, 8, 1, 5},
      {17, "Diag TL-BR", 5, 8, 2, 5},
      {18, "Dbl Diag.TL-BL", 5, 8, 2, 5},
      {19, "Diag Out TL-BR", 5, 8, 2, 5},
      {20, "Diag Out TR-BL", 5, 8, 2, 5},
      {21, "Diag Quad", 2, 8, 1, 5},
      {22, "Explode", 10, 8, 2, 1},
      {23, "Implode", 10, 8, 2, 1},
      {24, "Zoom Out1", 1, 24, 1, 12},
      {25, "Zoom In1", 1, 24, 1, 12},
      {26, "Corners Out", 10, 8, 2, 2},
      {27, "Horz. Interlace", 10, 8, 2, 4},
      {28, "Vert. Interlace", 10, 8, 2, 4},
      {29, "Horz. 2 Pass 2", 8, 8, 2, 4},
      {30, "Vert. 2 Pass 2", 8, 8, 2, 4},
      {31, "Horz. 2 Pass", 8, 8, 2, 4},
      {32, "Vert. 2 Pass", 8, 8, 2, 4},
      {33, "Rnd Lines", 10, 8, 2, 2},
      {34, "Horiz Blind", 4, 8, 4, 8},
      {35, "Vert Blind", 1, 8, 4, 8},
      {36, "Dbl Blind", 1, 8, 4, 8},
      {37, "Swirl In", 1, 8, 1, 4},
      {38, "Swirl Out", 1, 8, 1, 4},
      {39, "Rnd Block", 1, 8, 1, 6},
      {40, "Checkerboard", 1, 8, 1, 4},
      {41, "Vert. Dbl Wipe", 10, 8, 2, 4},
      {42, "Horz. Dbl Wipe", 10, 8, 2, 4},
      {43, "Kaleidoscope", 10, 8, 2, 4},
      {44, "Dbl Wipe Out", 10, 8, 2, 4},
      {45, "Dbl Wipe In", 10, 8, 2, 4},
      {46, "Vert. Squash1", 10, 8, 2, 4},
      {47, "Vert. Pull1", 10, 8, 2, 4},
      {48, "Horiz. Squash1", 10, 8, 2, 4},
      {49, "Horiz. Pull1", 10, 8, 2, 4},
      {50, "Drip", 0, 8, 1, 4},
      {51, "No Picture2", 10, 8, 2, 4},
      {52, "Slide Left", 1, 8, 1, 4},
      {53, "Slide Right", 1, 8, 1, 4},
      {54, "Push Left1", 1, 8, 1, 4},
      {55, "Push Right1", 1, 8, 1, 4},
      {56, "Dbl Diag. Up", 1, 8, 1, 4},
      {57, "Dbl Diag. Down", 1, 8, 1, 4},
      {58, "Dbl Diag. Left", 1, 8, 1, 4},
      {59, "Dbl Diag. Right", 1, 8, 1, 4},
      {60, "Rnd Bars Up", 1, 6, 1, 5},
      {61, "Rnd Bars Down", 1, 6, 1, 5},
      {62, "Rnd Bars Left", 1, 6, 1, 5},
      {63, "Rnd Bars Right", 1, 6, 1, 5},
      {64, "Sparkle Up", 1, 8, 1, 6},
      {65, "Sparkle Down", 1, 8, 1, 6},
      {66, "Sparkle Left", 1, 8, 1, 6},
      {67, "Sparkle Right", 1, 8, 1, 6},
      {68, "Clockwise", 1, 8, 1, 4},
      {69, "Counterclock", 1, 8, 1, 4},
      {70, "Semicircle-RL", 1, 8, 1, 4},
      {71, "Semicircle-LR", 1, 8, 1, 4},
      {72, "Semicircle-In", 1, 8, 1, 4},
      {73, "Semicircle-Out", 1, 8, 1, 4},
      {74, "Dbl Clockwise", 1, 8, 1, 4},
      {75, "Circular Quad", 1, 6, 1, 4},
      {76, "Diag Slide TL", 1, 6, 1, 3},
      {77, "Diag Slide TR", 1, 6, 1, 3},
      {78, "Diag Slide BL", 1, 6, 1, 3},
      {79, "Diag Slide BR", 1, 6, 1, 3},
      {80, "Horz. Dbl Slide", 1, 6, 1, 3},
      {81, "Vert. Dbl Slide", 1, 6, 1, 3},
      {82, "Rotate Left", 1, 20, 1, 10},
      {83, "Rotate Right", 1, 20, 1, 10},
      {84, "Rotate Top", 1, 20, 1, 10},
      {85, "Rotate Bottom", 1, 20, 1, 10},
      {86, "Horiz. Stretch", 1, 20, 1, 10},
      {87, "Vert.  Stretch", 1, 20, 1, 10},
      {88, "Horiz. Stretch", 1, 20, 1, 10},
      {89, "Vert. Stretch", 1, 20, 1, 10},
      {90, "Blocks TB", 1, 6, 1, 4},
      {91, "Blocks BT", 1, 6, 1, 4},
      {92, "Blocks LR", 1, 6, 1, 4},
      {93, "Blocks RL", 1, 6, 1, 4},
      {94, "Grow Blind TB", 18, 20, 4, 10},
      {95, "Grow Blind BT", 18, 20, 4, 10},
      {96, "Grow Blind LR", 18, 20, 4, 10},
      {97, "Grow Blind RL", 18, 20, 4, 10},
      {98, "Roll TB", 2, 2, 1, 1},
      {99, "Roll BT", 2, 2, 1, 1},
      {100, "Roll LR", 1, 6, 1, 2},
      {101, "Roll RL", 1, 6, 1, 2},
      {102, "2 Pass L to R", 4, 2, 4, 1},
      {103, "2 Pass R to L", 4, 2, 4, 1},
      {104, "2 Pass Top to B", 4, 2, 4, 1},
      {105, "2 Pass B to Top", 4, 2, 4, 1},
      {106, "2 Pass HW. In", 4, 2, 4, 1},
      {107, "2 Pass HW. Out", 4, 2, 4, 1},
      {108, "2 Pass VW. In", 4, 2, 4, 1},
      {109, "2 Pass VW. Out", 4, 2, 4, 1},
      {110, "2 Pass Implode", 4, 2, 5, 1},
      {111, "2 Pass Explode", 4, 2, 5, 1},
      {112, "H. Interlace", 1, 8, 10, 4},
      {113, "V. Interlace", 1, 10, 10, 5},
      {114, "Random Effect", 0, 0, 0, 0},
  };
  // Both sizes are asserted before the loop. A table short of rows would not fail on access,
  // because EffectAt answers for rows outside it too, and a short literal list would quietly check
  // less.
  ASSERT_EQ(EffectCatalogue().size(), 115u);
  ASSERT_EQ(std::size(rows), 115u);
  for (const auto& r : rows) {
    ASSERT_EQ(r.row, &r - rows);  // the literal table itself has every row once, in order
    // The row number goes along with each failure, since names alone cannot tell rows apart:
    // "Horiz. Stretch" stands at 86 and at 88.
    const EffectRow& e = EffectAt(r.row);
    EXPECT_EQ(e.Name(), QString(r.name)) << r.row;
    EXPECT_EQ(e.DefaultSpeed(0), r.s0) << r.row;
    EXPECT_EQ(e.Grain(0), r.g0) << r.row;
    EXPECT_EQ(e.DefaultSpeed(1), r.s1) << r.row;
    EXPECT_EQ(e.Grain(1), r.g1) << r.row;
  }
  // Rows run from 0 to 114. Without "None" at 0 and "Random Effect" at 114, 113 effects remain,
  // numbered from 1. That count still includes the blank row 51, so at most 112 can be drawn.
  EXPECT_EQ(BlankEffectRow, 51);
  EXPECT_EQ(RandomEffectRow, 114);
  EXPECT_EQ(EffectCount, 113);
  // Every effect has a name; a row outside the table reads as an unnamed "None".
  for (int row = 0; row < EffectRowCount; ++row) EXPECT_FALSE(EffectAt(row).Name().isEmpty()) << row;
  EXPECT_TRUE(EffectAt(500).Name().isEmpty());
  EXPECT_EQ(EffectAt(-1).Grain(0), 1);
}

// The cases fit one rule: table speed times 10 x (adjuster - 1) + 1, held between 0 and 255.
// Adjusters 1, 2 and 3 thus multiply by 1, 11 and 21. Effect 24 at adjuster 3 gives 1 x 21 = 21.
// Adjuster 0 multiplies by -9, so effect 13 comes to 2 x -9 = -18 and ends at 0. Adjuster 32767
// gives 2 x 327661 = 655322, so the product needs more than 16 bits before it is limited to 255.
TEST(EffectCatalogue, RandomSpeedScalesByTheAdjusterAndStopsAt255) {
  const struct { int effect, mode, adjuster, speed; } cases[] = {
      {24, 0, 3, 21},    // "Zoom Out1" at "Slow"
      {94, 0, 3, 255},   // "Grow Blind TB": 18 x 21 = 378, limited
      {94, 0, 2, 198},   // 18 x 11
      {94, 1, 3, 84},    // super fine: 4 x 21
      {1, 0, 1, 10},     // "Fast" keeps the table's speed
      {50, 0, 1, 0},     // "Drip" has speed 0 at any adjuster
      {50, 0, 3, 0},
      {50, 1, 3, 21},    // ... but 1 in super fine
      {13, 0, 0, 0},     // a hand-edited adjuster of 0 cannot make a negative speed
      {13, 0, 32767, 255},
      {13, 7, 2, 22},    // an unknown mode reads as "Normal"
  };
  for (const auto& c : cases)
    EXPECT_EQ(RandomEffectSpeed(c.effect, c.mode, c.adjuster), c.speed) << c.effect << " " << c.mode << " " << c.adjuster;
}

// The number source is global to the program, so this fixture takes back whatever a test
// installed.
class PickRandomEffectTest : public vp::test::ShowDataTest {
 protected:
  // A null source brings the built-in generator back. Without this, a fixed lambda such as the one
  // returning 1.0 would go on feeding the tests that run later.
  void TearDown() override {
    SetRandomSource(nullptr);
    ShowDataTest::TearDown();
  }
  // Writes 113 lines, one per effect from 1 up, and then rebuilds. The file has to be there before
  // BuildEffectCatalogue runs, or the picks would follow the earlier selection.
  void Select(const std::set<int>& on) {
    QByteArray file;
    for (int i = 1; i <= EffectCount; ++i) file += on.count(i) ? " 1 \r\n" : " 0 \r\n";
    WriteProgramFile("vmplay52.eff", file);
    BuildEffectCatalogue();
  }
  // Collects the distinct results of n draws. How often a row came up is lost, so this suits
  // questions of which rows can appear, not how likely they are.
  std::set<int> Picks(int n) {
    std::set<int> seen;
    for (int i = 0; i < n; ++i) seen.insert(PickRandomEffect());
    return seen;
  }
};

TEST_F(PickRandomEffectTest, WithoutAFileDrawsEveryEffectButTheBlankOne) {
  // Stratified draws reach every enabled effect exactly once: each is equally likely.
  int k = 0;
  // Each value falls in the middle of one of 112 equal slots: the first is 0.5 / 112, the last
  // 111.5 / 112. Staying off the slot edges keeps rounding from moving a draw to its neighbour.
  // The test counts on one number being used per pick, as k moves on with each call.
  SetRandomSource([&] { return (k++ + 0.5) / 112.0; });
  BuildEffectCatalogue();
  std::multiset<int> picks;
  for (int i = 0; i < 112; ++i) picks.insert(PickRandomEffect());
  std::set<int> expected;
  for (int e = 1; e <= 113; ++e)
    if (e != 51) expected.insert(e);
  // The 112 picks must cover 112 different rows, which leaves no room for a repeat.
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), expected);
  EXPECT_EQ(picks.size(), 112u);
  // The generator itself never yields 0, 51 or 114 either.
  SetRandomSource(nullptr);
  // A fixed seed makes the 5000 draws the same in each run, so a failure can be repeated.
  SeedRandom(7);
  for (int e : Picks(5000)) {
    EXPECT_GE(e, 1);
    EXPECT_LE(e, 113);
    EXPECT_NE(e, 51);
  }
}

TEST_F(PickRandomEffectTest, FollowsTheSelection) {
  const struct { std::set<int> on; std::set<int> picks; } cases[] = {
      {{42}, {42}},         // one effect enabled: always that one
      {{}, {0}},            // none: "None"
      {{51}, {0}},          // the blank row never counts
      {{51, 7}, {7}},
      {{1, 113}, {1, 113}},
  };
  SeedRandom(1);
  for (const auto& c : cases) {
    Select(c.on);
    // With two effects enabled, 400 draws are ample to see both, and the fixed seed rules out a
    // chance failure.
    EXPECT_EQ(Picks(400), c.picks);
  }
}

TEST_F(PickRandomEffectTest, ASourceAtTheTopOfItsRangeStaysInside) {
  // This is the largest double below 1. Scaled to 112 enabled effects it must still land in the
  // last slot, row 113, and not one past it.
  SetRandomSource([] { return 0.9999999999999999; });
  BuildEffectCatalogue();
  EXPECT_EQ(PickRandomEffect(), 113);
  SetRandomSource([] { return 1.0; });  // folded back into [0, 1)
  EXPECT_EQ(PickRandomEffect(), 1);
  // RandomIndex counts from 1: the source's 1.0 becomes 0, and the lowest result for a range of 10
  // is 1, not 0.
  EXPECT_EQ(RandomIndex(10), 1);
}

}  // namespace
