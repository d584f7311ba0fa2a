// Every effect by number and how it looks. Names, speeds and grains belong to the effect
// catalogue of the show data; this table only says how the control draws each number.
#include "EffectTable.h"

#include <array>

namespace vp::controls::transitions {
namespace {

using F = Family;

// Starts a row with the defaults of EffectLook (rightward, one tile, one hand, no band passes) and
// sets just its family. The calls chained after it each return a changed copy, so a whole row is
// built at compile time. FindEffect then uses the effect number as an index into the finished
// rows, which works only while they stay in number order; the static_assert below the table holds
// them to it.
constexpr EffectLook Look(Family f) {
  // Before C++20 a constexpr function may not leave a local uninitialised, so this relies on every
  // field of EffectLook having a default.
  EffectLook look;
  look.family = f;
  return look;
}

// Band counts of the two-pass effects: thin lines, medium bands, broad stripes.
constexpr uint8_t kThinBands = 216, kMediumBands = 36, kBroadBands = 12;
// Second argument of TwoPass, kept as passMirror: with kBackAgain the second pass runs against the
// first, with kSameWay both run alike.
constexpr bool kBackAgain = true, kSameWay = false;

// Both parts are non-zero here, which Slide handles by moving the picture on x and y together: at
// a quarter of the way, kToBottomRight puts an 800 by 600 picture at (-600, -450). Motions laid
// out along a single axis would take these as vertical and ignore dx.
constexpr Heading kToBottomRight{1, 1}, kToBottomLeft{-1, 1}, kToTopRight{1, -1},
    kToTopLeft{-1, -1};

// The size is part of the check on the rows: one too many does not compile, and one too few leaves
// a last element numbered 0, which fails the static_assert. Band counts divide the short side, so
// at 1080 pixels thin, medium and broad bands are 5, 30 and 90 pixels. Motion layouts read just
// the family and heading, so Reversed, Tiled or TwoPass would not alter a Slide or Push row.
constexpr std::array<EffectRow, 114> kEffects{{
    {0, Look(F::Cut)},
    {1, Look(F::Linear)},
    {2, Look(F::Linear).Going(kLeftward)},
    {3, Look(F::Linear).Going(kDownward)},
    {4, Look(F::Linear).Going(kUpward)},
    {5, Look(F::Barn).Reversed()},
    {6, Look(F::Barn)},
    {7, Look(F::Barn).Going(kDownward).Reversed()},
    {8, Look(F::Barn).Going(kDownward)},
    {9, Look(F::Slide).Going(kUpward)},
    {10, Look(F::Slide).Going(kDownward)},
    {11, Look(F::Push).Going(kUpward)},
    {12, Look(F::Push).Going(kDownward)},
    {13, Look(F::Diagonal)},
    {14, Look(F::Diagonal).Mirrored()},
    {15, Look(F::Diagonal).Going(kLeftward)},
    {16, Look(F::Diagonal).Going(kLeftward).Mirrored()},
    {17, Look(F::DiagonalOut).Reversed()},
    {18, Look(F::Notch)},
    {19, Look(F::DiagonalOut)},
    {20, Look(F::DiagonalOut).Going(kLeftward)},
    {21, Look(F::Diagonal).Tiled(2)},
    {22, Look(F::Iris)},
    {23, Look(F::Iris).Reversed()},
    {24, Look(F::ZoomOut)},
    {25, Look(F::ZoomIn)},
    {26, Look(F::Corners)},
    {27, Look(F::Interlace)},
    {28, Look(F::Interlace).Going(kDownward)},
    {29, Look(F::Linear).TwoPass(kThinBands, kBackAgain)},
    {30, Look(F::Linear).Going(kDownward).TwoPass(kThinBands, kBackAgain)},
    {31, Look(F::Linear).TwoPass(kBroadBands, kBackAgain)},
    {32, Look(F::Linear).Going(kDownward).TwoPass(kBroadBands, kBackAgain)},
    {33, Look(F::RandomLines)},
    {34, Look(F::Blinds).Going(kDownward)},
    {35, Look(F::Blinds)},
    {36, Look(F::GridBlinds)},
    {37, Look(F::Spiral).Reversed()},
    {38, Look(F::Spiral)},
    {39, Look(F::RandomBlocks)},
    {40, Look(F::Checker)},
    {41, Look(F::SplitWipe).Going(kDownward)},
    {42, Look(F::SplitWipe)},
    {43, Look(F::Kaleidoscope)},
    {44, Look(F::Box)},
    {45, Look(F::Box).Reversed()},
    {46, Look(F::Squash).Going(kDownward)},
    {47, Look(F::Pull).Going(kDownward)},
    {48, Look(F::Squash)},
    {49, Look(F::Pull)},
    {50, Look(F::Drip).Going(kDownward)},
    {51, Look(F::Blank)},
    {52, Look(F::Slide).Going(kLeftward)},
    {53, Look(F::Slide)},
    {54, Look(F::Push).Going(kLeftward)},
    {55, Look(F::Push)},
    {56, Look(F::Arrow).Going(kUpward)},
    {57, Look(F::Arrow).Going(kDownward)},
    {58, Look(F::Arrow).Going(kLeftward)},
    {59, Look(F::Arrow)},
    {60, Look(F::RandomBars).Going(kUpward)},
    {61, Look(F::RandomBars).Going(kDownward)},
    {62, Look(F::RandomBars).Going(kLeftward)},
    {63, Look(F::RandomBars)},
    {64, Look(F::Sparkle).Going(kUpward)},
    {65, Look(F::Sparkle).Going(kDownward)},
    {66, Look(F::Sparkle).Going(kLeftward)},
    {67, Look(F::Sparkle)},
    {68, Look(F::Sweep)},
    {69, Look(F::Sweep).Going(kLeftward)},
    {70, Look(F::SemicircleSide)},
    {71, Look(F::SemicircleSide).Going(kLeftward)},
    {72, Look(F::SemicircleBoth)},
    {73, Look(F::SemicircleBoth).Reversed()},
    {74, Look(F::Sweep).Hands(2)},
    {75, Look(F::Sweep).Tiled(2)},
    {76, Look(F::Slide).Going(kToBottomRight)},
    {77, Look(F::Slide).Going(kToBottomLeft)},
    {78, Look(F::Slide).Going(kToTopRight)},
    {79, Look(F::Slide).Going(kToTopLeft)},
    {80, Look(F::DoubleSlide)},
    {81, Look(F::DoubleSlide).Going(kDownward)},
    {82, Look(F::Rotate)},
    {83, Look(F::Rotate).Going(kLeftward)},
    {84, Look(F::Rotate).Going(kDownward)},
    {85, Look(F::Rotate).Going(kUpward)},
    {86, Look(F::Stretch)},
    {87, Look(F::Stretch).Going(kDownward)},
    {88, Look(F::StretchThrough)},
    {89, Look(F::StretchThrough).Going(kDownward)},
    {90, Look(F::BlockWave).Going(kDownward)},
    {91, Look(F::BlockWave).Going(kUpward)},
    {92, Look(F::BlockWave)},
    {93, Look(F::BlockWave).Going(kLeftward)},
    {94, Look(F::GrowBlind).Going(kDownward)},
    {95, Look(F::GrowBlind).Going(kUpward)},
    {96, Look(F::GrowBlind)},
    {97, Look(F::GrowBlind).Going(kLeftward)},
    {98, Look(F::Roll).Going(kDownward)},
    {99, Look(F::Roll).Going(kUpward)},
    {100, Look(F::Roll)},
    {101, Look(F::Roll).Going(kLeftward)},
    {102, Look(F::Linear).TwoPass(kMediumBands, kSameWay)},
    {103, Look(F::Linear).Going(kLeftward).TwoPass(kMediumBands, kSameWay)},
    {104, Look(F::Linear).Going(kDownward).TwoPass(kMediumBands, kSameWay)},
    {105, Look(F::Linear).Going(kUpward).TwoPass(kMediumBands, kSameWay)},
    {106, Look(F::Barn).Reversed().TwoPass(kMediumBands, kSameWay)},
    {107, Look(F::Barn).TwoPass(kMediumBands, kSameWay)},
    {108, Look(F::Barn).Going(kDownward).Reversed().TwoPass(kMediumBands, kSameWay)},
    {109, Look(F::Barn).Going(kDownward).TwoPass(kMediumBands, kSameWay)},
    {110, Look(F::Iris).Reversed().TwoPass(kMediumBands, kSameWay)},
    {111, Look(F::Iris).TwoPass(kMediumBands, kSameWay)},
    {112, Look(F::ProgressiveLines)},
    {113, Look(F::ProgressiveLines).Going(kDownward)},
}};

// The lambda is called on the spot during compilation, so a swapped, repeated or skipped number
// stops the build. With rows 5 and 6 exchanged, it returns false at i = 5, where it finds 6.
static_assert([] {
  for (int i = 0; i < int(kEffects.size()); ++i) {
    if (kEffects[i].number != i) return false;
  }
  return true;
}(), "rows are kept in effect-number order");

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const EffectRow* FindEffect(int number) {
  // std::array's operator[] need not check its index, so -1 and 114 have to be turned away here;
  // 113 is the last number that passes.
  if (number < 0 || number >= int(kEffects.size())) return nullptr;
  return &kEffects[number];
}

}  // namespace vp::controls::transitions
