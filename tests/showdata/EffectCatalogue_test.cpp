#include <set>

#include "ShowDataFixture.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/EffectSelection.h"
#include "showdata/Random.h"

using namespace vp::showdata;

namespace {

// Rows whose names or numbers are easy to get wrong.
TEST(EffectCatalogue, HoldsTheRowsAsTabled) {
  const struct { int row; const char* name; int s0, g0, s1, g1; } rows[] = {
      {0, "None", 0, 1, 1, 1},
      {1, "Left To Right", 10, 8, 2, 1},
      {18, "Dbl Diag.TL-BL", 5, 8, 2, 5},
      {24, "Zoom Out1", 1, 24, 1, 12},
      {34, "Horiz Blind", 4, 8, 4, 8},
      {50, "Drip", 0, 8, 1, 4},
      {51, "No Picture2", 10, 8, 2, 4},
      {86, "Horiz. Stretch", 1, 20, 1, 10},
      {87, "Vert.  Stretch", 1, 20, 1, 10},
      {88, "Horiz. Stretch", 1, 20, 1, 10},
      {89, "Vert. Stretch", 1, 20, 1, 10},
      {94, "Grow Blind TB", 18, 20, 4, 10},
      {110, "2 Pass Implode", 4, 2, 5, 1},
      {112, "H. Interlace", 1, 8, 10, 4},
      {113, "V. Interlace", 1, 10, 10, 5},
      {114, "Random Effect", 0, 0, 0, 0},
  };
  ASSERT_EQ(EffectCatalogue().size(), 115u);
  for (const auto& r : rows) {
    const EffectRow& e = EffectAt(r.row);
    EXPECT_EQ(e.Name(), QString(r.name)) << r.row;
    EXPECT_EQ(e.DefaultSpeed(0), r.s0) << r.row;
    EXPECT_EQ(e.Grain(0), r.g0) << r.row;
    EXPECT_EQ(e.DefaultSpeed(1), r.s1) << r.row;
    EXPECT_EQ(e.Grain(1), r.g1) << r.row;
  }
  EXPECT_EQ(BlankEffectRow, 51);
  EXPECT_EQ(RandomEffectRow, 114);
  EXPECT_EQ(EffectCount, 113);
  // Every effect has a name; a row outside the table reads as an unnamed "None".
  for (int row = 0; row < EffectRowCount; ++row) EXPECT_FALSE(EffectAt(row).Name().isEmpty()) << row;
  EXPECT_TRUE(EffectAt(500).Name().isEmpty());
  EXPECT_EQ(EffectAt(-1).Grain(0), 1);
}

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

class PickRandomEffectTest : public vp::test::ShowDataTest {
 protected:
  void TearDown() override {
    SetRandomSource(nullptr);
    ShowDataTest::TearDown();
  }
  void Select(const std::set<int>& on) {
    QByteArray file;
    for (int i = 1; i <= EffectCount; ++i) file += on.count(i) ? " 1 \r\n" : " 0 \r\n";
    WriteProgramFile("vmplay52.eff", file);
    BuildEffectCatalogue();
  }
  std::set<int> Picks(int n) {
    std::set<int> seen;
    for (int i = 0; i < n; ++i) seen.insert(PickRandomEffect());
    return seen;
  }
};

TEST_F(PickRandomEffectTest, WithoutAFileDrawsEveryEffectButTheBlankOne) {
  // Stratified draws reach every enabled effect exactly once: each is equally likely.
  int k = 0;
  SetRandomSource([&] { return (k++ + 0.5) / 112.0; });
  BuildEffectCatalogue();
  std::multiset<int> picks;
  for (int i = 0; i < 112; ++i) picks.insert(PickRandomEffect());
  std::set<int> expected;
  for (int e = 1; e <= 113; ++e)
    if (e != 51) expected.insert(e);
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), expected);
  EXPECT_EQ(picks.size(), 112u);
  // The generator itself never yields 0, 51 or 114 either.
  SetRandomSource(nullptr);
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
    EXPECT_EQ(Picks(400), c.picks);
  }
}

TEST_F(PickRandomEffectTest, ASourceAtTheTopOfItsRangeStaysInside) {
  SetRandomSource([] { return 0.9999999999999999; });
  BuildEffectCatalogue();
  EXPECT_EQ(PickRandomEffect(), 113);
  SetRandomSource([] { return 1.0; });  // folded back into [0, 1)
  EXPECT_EQ(PickRandomEffect(), 1);
  EXPECT_EQ(RandomIndex(10), 1);
}

}  // namespace
