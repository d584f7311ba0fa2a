/*
 * Holds the fixed table of transition effects, finds the row for a number, picks an effect at
 * random and works out how fast it runs. A row's position is the effect number that slides store,
 * so a row may change its values but not its place. BuildEffectCatalogue loads the selection kept
 * in EffectSelection, and PickRandomEffect then draws from it through RandomIndex. The number it
 * returns can go to RandomEffectSpeed, which looks up the row with EffectAt.
 */
#include "EffectCatalogue.h"

#include <algorithm>
#include <vector>

#include "EffectSelection.h"
#include "Random.h"

namespace vp::showdata {
namespace {

// Name, then speed and grain for "Normal", then for "Super fine".
constexpr std::array<EffectRow, EffectRowCount> kCatalogue = {{
    {"None",             0,  1,  1,  1},  // 0
    {"Left To Right",   10,  8,  2,  1},  // 1
    {"Right To Left",   10,  8,  2,  1},  // 2
    {"Top To Bottom",   10,  8,  2,  1},  // 3
    {"Bottom To Top",   10,  8,  2,  1},  // 4
    {"Horiz Wipe In",   10,  8,  2,  1},  // 5
    {"Horiz Wipe Out",  10,  8,  2,  1},  // 6
    {"Vert Wipe In",    10,  8,  2,  1},  // 7
    {"Vert Wipe Out",   10,  8,  2,  1},  // 8
    {"Slide Up",        10,  8,  2,  1},  // 9
    {"Slide Down",      10,  8,  2,  1},  // 10
    {"Push Up1",        10,  8,  2,  1},  // 11
    {"Push Down1",      10,  8,  2,  1},  // 12
    {"Diag TL",          2,  8,  1,  5},  // 13
    {"Diag BL",          2,  8,  1,  5},  // 14
    {"Diag TR",          2,  8,  1,  5},  // 15
    {"Diag BR",          2,  8,  1,  5},  // 16
    {"Diag TL-BR",       5,  8,  2,  5},  // 17
    {"Dbl Diag.TL-BL",   5,  8,  2,  5},  // 18
    {"Diag Out TL-BR",   5,  8,  2,  5},  // 19
    {"Diag Out TR-BL",   5,  8,  2,  5},  // 20
    {"Diag Quad",        2,  8,  1,  5},  // 21
    {"Explode",         10,  8,  2,  1},  // 22
    {"Implode",         10,  8,  2,  1},  // 23
    {"Zoom Out1",        1, 24,  1, 12},  // 24
    {"Zoom In1",         1, 24,  1, 12},  // 25
    {"Corners Out",     10,  8,  2,  2},  // 26
    {"Horz. Interlace", 10,  8,  2,  4},  // 27
    {"Vert. Interlace", 10,  8,  2,  4},  // 28
    {"Horz. 2 Pass 2",   8,  8,  2,  4},  // 29
    {"Vert. 2 Pass 2",   8,  8,  2,  4},  // 30
    {"Horz. 2 Pass",     8,  8,  2,  4},  // 31
    {"Vert. 2 Pass",     8,  8,  2,  4},  // 32
    {"Rnd Lines",       10,  8,  2,  2},  // 33
    {"Horiz Blind",      4,  8,  4,  8},  // 34
    {"Vert Blind",       1,  8,  4,  8},  // 35
    {"Dbl Blind",        1,  8,  4,  8},  // 36
    {"Swirl In",         1,  8,  1,  4},  // 37
    {"Swirl Out",        1,  8,  1,  4},  // 38
    {"Rnd Block",        1,  8,  1,  6},  // 39
    {"Checkerboard",     1,  8,  1,  4},  // 40
    {"Vert. Dbl Wipe",  10,  8,  2,  4},  // 41
    {"Horz. Dbl Wipe",  10,  8,  2,  4},  // 42
    {"Kaleidoscope",    10,  8,  2,  4},  // 43
    {"Dbl Wipe Out",    10,  8,  2,  4},  // 44
    {"Dbl Wipe In",     10,  8,  2,  4},  // 45
    {"Vert. Squash1",   10,  8,  2,  4},  // 46
    {"Vert. Pull1",     10,  8,  2,  4},  // 47
    {"Horiz. Squash1",  10,  8,  2,  4},  // 48
    {"Horiz. Pull1",    10,  8,  2,  4},  // 49
    {"Drip",             0,  8,  1,  4},  // 50
    {"No Picture2",     10,  8,  2,  4},  // 51
    {"Slide Left",       1,  8,  1,  4},  // 52
    {"Slide Right",      1,  8,  1,  4},  // 53
    {"Push Left1",       1,  8,  1,  4},  // 54
    {"Push Right1",      1,  8,  1,  4},  // 55
    {"Dbl Diag. Up",     1,  8,  1,  4},  // 56
    {"Dbl Diag. Down",   1,  8,  1,  4},  // 57
    {"Dbl Diag. Left",   1,  8,  1,  4},  // 58
    {"Dbl Diag. Right",  1,  8,  1,  4},  // 59
    {"Rnd Bars Up",      1,  6,  1,  5},  // 60
    {"Rnd Bars Down",    1,  6,  1,  5},  // 61
    {"Rnd Bars Left",    1,  6,  1,  5},  // 62
    {"Rnd Bars Right",   1,  6,  1,  5},  // 63
    {"Sparkle Up",       1,  8,  1,  6},  // 64
    {"Sparkle Down",     1,  8,  1,  6},  // 65
    {"Sparkle Left",     1,  8,  1,  6},  // 66
    {"Sparkle Right",    1,  8,  1,  6},  // 67
    {"Clockwise",        1,  8,  1,  4},  // 68
    {"Counterclock",     1,  8,  1,  4},  // 69
    {"Semicircle-RL",    1,  8,  1,  4},  // 70
    {"Semicircle-LR",    1,  8,  1,  4},  // 71
    {"Semicircle-In",    1,  8,  1,  4},  // 72
    {"Semicircle-Out",   1,  8,  1,  4},  // 73
    {"Dbl Clockwise",    1,  8,  1,  4},  // 74
    {"Circular Quad",    1,  6,  1,  4},  // 75
    {"Diag Slide TL",    1,  6,  1,  3},  // 76
    {"Diag Slide TR",    1,  6,  1,  3},  // 77
    {"Diag Slide BL",    1,  6,  1,  3},  // 78
    {"Diag Slide BR",    1,  6,  1,  3},  // 79
    {"Horz. Dbl Slide",  1,  6,  1,  3},  // 80
    {"Vert. Dbl Slide",  1,  6,  1,  3},  // 81
    {"Rotate Left",      1, 20,  1, 10},  // 82
    {"Rotate Right",     1, 20,  1, 10},  // 83
    {"Rotate Top",       1, 20,  1, 10},  // 84
    {"Rotate Bottom",    1, 20,  1, 10},  // 85
    {"Horiz. Stretch",   1, 20,  1, 10},  // 86
    {"Vert.  Stretch",   1, 20,  1, 10},  // 87
    {"Horiz. Stretch",   1, 20,  1, 10},  // 88
    {"Vert. Stretch",    1, 20,  1, 10},  // 89
    {"Blocks TB",        1,  6,  1,  4},  // 90
    {"Blocks BT",        1,  6,  1,  4},  // 91
    {"Blocks LR",        1,  6,  1,  4},  // 92
    {"Blocks RL",        1,  6,  1,  4},  // 93
    {"Grow Blind TB",   18, 20,  4, 10},  // 94
    {"Grow Blind BT",   18, 20,  4, 10},  // 95
    {"Grow Blind LR",   18, 20,  4, 10},  // 96
    {"Grow Blind RL",   18, 20,  4, 10},  // 97
    {"Roll TB",          2,  2,  1,  1},  // 98
    {"Roll BT",          2,  2,  1,  1},  // 99
    {"Roll LR",          1,  6,  1,  2},  // 100
    {"Roll RL",          1,  6,  1,  2},  // 101
    {"2 Pass L to R",    4,  2,  4,  1},  // 102
    {"2 Pass R to L",    4,  2,  4,  1},  // 103
    {"2 Pass Top to B",  4,  2,  4,  1},  // 104
    {"2 Pass B to Top",  4,  2,  4,  1},  // 105
    {"2 Pass HW. In",    4,  2,  4,  1},  // 106
    {"2 Pass HW. Out",   4,  2,  4,  1},  // 107
    {"2 Pass VW. In",    4,  2,  4,  1},  // 108
    {"2 Pass VW. Out",   4,  2,  4,  1},  // 109
    {"2 Pass Implode",   4,  2,  5,  1},  // 110
    {"2 Pass Explode",   4,  2,  5,  1},  // 111
    {"H. Interlace",     1,  8, 10,  4},  // 112
    {"V. Interlace",     1, 10, 10,  5},  // 113
    {"Random Effect",    0,  0,  0,  0},  // 114
}};

// Answers for numbers outside the table: no name, speed 0 and a grain of 1 rather than 0. It has
// static storage, so a reference to it from EffectAt stays valid as long as the program runs.
constexpr EffectRow kUnknownRow = {"", 0, 1, 1, 1};

}  // namespace

// Gives the table itself, not a copy, so the reference may be kept. If EffectRowCount were raised
// without adding rows, the extra ones would get a null name and zeros, so the constant and the
// table have to change together.
const std::array<EffectRow, EffectRowCount>& EffectCatalogue() { return kCatalogue; }

// Both bounds are tested before the index is used, since operator[] of std::array need not check
// it. For example, 114 gives "Random Effect", while -1 and 115 both give kUnknownRow, whose empty
// name tells it apart from row 0.
const EffectRow& EffectAt(int effect) {
  return effect >= 0 && effect < EffectRowCount ? kCatalogue[effect] : kUnknownRow;
}

// The table is a compile-time constant, so the selection is the part that has to be loaded.
// Calling this again reads the file anew and replaces changes made in CurrentEffectSelection that
// were not written.
void BuildEffectCatalogue() { LoadEffectSelection(); }

// Draws from the selection as it stands in memory, so LoadEffectSelection has to run first for the
// saved choice to count. Before that every entry is 0 and so is the result.
int PickRandomEffect() {
  const EffectSelection& selection = CurrentEffectSelection();
  if (selection.NoEffectEnabled) return 0;
  // One draw among the enabled effects: the same chance for each as drawing 1..113 until an
  // enabled one comes up, without a loop that could run long.
  std::vector<int> enabled;
  enabled.reserve(EffectCount);
  // Running from 1 to 113 keeps "None" and "Random Effect" out of the draw; Enabled turns down row
  // 51.
  for (int e = 1; e <= EffectCount; ++e)
    if (selection.Enabled(e)) enabled.push_back(e);
  // NoEffectEnabled is a stored flag and can differ from the entries: before the first load it is
  // false although nothing is enabled. Without this test RandomIndex(0) would give 1, and the next
  // line would read element 0 of an empty vector.
  if (enabled.empty()) return 0;
  // RandomIndex counts from 1, the vector from 0. With effects 3, 7 and 20 enabled, a draw of 2
  // reads element 1 and returns 7.
  return enabled[RandomIndex(static_cast<int>(enabled.size())) - 1];
}

// An adjuster of 1, 2 or 3 multiplies the speed by 1, 11 or 21. Row 1 has speed 10 in normal mode
// and so gives 10, 110 or 210; row 94 has 18, and 18 x 21 = 378 is cut to 255. A row with speed 0,
// such as row 50 in normal mode, stays at 0 whatever the adjuster.
int RandomEffectSpeed(int effect, int mode, int adjuster) {
  const long speed = static_cast<long>(EffectAt(effect).DefaultSpeed(mode)) * (10L * adjuster - 9);
  // An adjuster of 0 or less makes the factor negative, which the lower bound turns into 0.
  // Clamping comes before the cast, so the int receives a value from 0 to 255.
  return static_cast<int>(std::clamp(speed, 0L, static_cast<long>(MaxRandomEffectSpeed)));
}

}  // namespace vp::showdata
