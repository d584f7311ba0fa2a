// Every effect by number: its name, how it looks and its default speed and grain.
#include "EffectTable.h"

#include <array>

namespace vp::controls::transitions {
namespace {

using F = Family;

// Starts the chain each table row is built from: it sets the family alone, and the calls after it
// (Going, Reversed, Mirrored, Tiled, Hands, TwoPass) add what sets one row apart from others of
// that family. It has to stay constexpr, as do those calls, because the table is a compile-time
// constant.
constexpr EffectLook Look(Family f) {
  // Whatever a row does not set keeps the value EffectLook starts with, so changing a default
  // there changes each row that leaves it out. Row 1, for example, relies on the default heading,
  // while row 2 sets its own.
  EffectLook look;
  look.family = f;
  // Returned by value, so every row works on a fresh look and no setting carries over from one row
  // to the next.
  return look;
}

// Default speed and grain in the order the catalogue lists them: normal, then super fine.
constexpr EffectDefaults D(int normalSpeed, int normalGrain, int fineSpeed, int fineGrain) {
  // The arguments come in pairs by mode but are stored in pairs by quantity, so the middle two
  // change places: D(10, 8, 2, 1) becomes speeds {10, 2} and grains {8, 1}. The casts are explicit
  // because braces refuse to narrow an int that is not a constant; a value beyond 16 bits would be
  // cut without a warning, though the largest in the table is 24.
  return {{int16_t(normalSpeed), int16_t(fineSpeed)}, {int16_t(normalGrain), int16_t(fineGrain)}};
}

// Band counts of the two-pass effects: thin lines, medium bands, broad stripes.
constexpr uint8_t kThinBands = 216, kMediumBands = 36, kBroadBands = 12;
// Names for the second argument of TwoPass, so that a row does not end in a bare true or false.
// Rows 29 to 32 use the first, rows 102 to 111 the second.
constexpr bool kBackAgain = true, kSameWay = false;

// Diagonal headings as a horizontal and a vertical step; y grows downward as in the frame's rows,
// so {1, -1} goes right and up. Only the diagonal slides, rows 76 to 79, use them, and their
// captions name the opposite corner: "Diag Slide TL" takes the heading to the bottom right.
constexpr Heading kToBottomRight{1, 1}, kToBottomLeft{-1, 1}, kToTopRight{1, -1},
    kToTopLeft{-1, -1};

// A row's place is its effect number, since FindEffect indexes straight into the array; a new
// effect goes at the end and the size grows with it. The number is the only key: rows 86 and 88
// share the caption "Horiz. Stretch", and 87 and 89 differ by one space. Defaults need care too:
// the normal speed is 0 in rows 0 and 50, and the fine speed is not always the lower one (row 112
// has 1 and 10).
constexpr std::array<EffectRow, 114> kEffects{{
    {0, "None", Look(F::Cut), D(0, 1, 1, 1)},
    {1, "Left To Right", Look(F::Linear), D(10, 8, 2, 1)},
    {2, "Right To Left", Look(F::Linear).Going(kLeftward), D(10, 8, 2, 1)},
    {3, "Top To Bottom", Look(F::Linear).Going(kDownward), D(10, 8, 2, 1)},
    {4, "Bottom To Top", Look(F::Linear).Going(kUpward), D(10, 8, 2, 1)},
    {5, "Horiz Wipe In", Look(F::Barn).Reversed(), D(10, 8, 2, 1)},
    {6, "Horiz Wipe Out", Look(F::Barn), D(10, 8, 2, 1)},
    {7, "Vert Wipe In", Look(F::Barn).Going(kDownward).Reversed(), D(10, 8, 2, 1)},
    {8, "Vert Wipe Out", Look(F::Barn).Going(kDownward), D(10, 8, 2, 1)},
    {9, "Slide Up", Look(F::Slide).Going(kUpward), D(10, 8, 2, 1)},
    {10, "Slide Down", Look(F::Slide).Going(kDownward), D(10, 8, 2, 1)},
    {11, "Push Up1", Look(F::Push).Going(kUpward), D(10, 8, 2, 1)},
    {12, "Push Down1", Look(F::Push).Going(kDownward), D(10, 8, 2, 1)},
    {13, "Diag TL", Look(F::Diagonal), D(2, 8, 1, 5)},
    {14, "Diag BL", Look(F::Diagonal).Mirrored(), D(2, 8, 1, 5)},
    {15, "Diag TR", Look(F::Diagonal).Going(kLeftward), D(2, 8, 1, 5)},
    {16, "Diag BR", Look(F::Diagonal).Going(kLeftward).Mirrored(), D(2, 8, 1, 5)},
    {17, "Diag TL-BR", Look(F::DiagonalOut).Reversed(), D(5, 8, 2, 5)},
    {18, "Dbl Diag.TL-BL", Look(F::Notch), D(5, 8, 2, 5)},
    {19, "Diag Out TL-BR", Look(F::DiagonalOut), D(5, 8, 2, 5)},
    {20, "Diag Out TR-BL", Look(F::DiagonalOut).Going(kLeftward), D(5, 8, 2, 5)},
    {21, "Diag Quad", Look(F::Diagonal).Tiled(2), D(2, 8, 1, 5)},
    {22, "Explode", Look(F::Iris), D(10, 8, 2, 1)},
    {23, "Implode", Look(F::Iris).Reversed(), D(10, 8, 2, 1)},
    {24, "Zoom Out1", Look(F::ZoomOut), D(1, 24, 1, 12)},
    {25, "Zoom In1", Look(F::ZoomIn), D(1, 24, 1, 12)},
    {26, "Corners Out", Look(F::Corners), D(10, 8, 2, 2)},
    {27, "Horz. Interlace", Look(F::Interlace), D(10, 8, 2, 4)},
    {28, "Vert. Interlace", Look(F::Interlace).Going(kDownward), D(10, 8, 2, 4)},
    {29, "Horz. 2 Pass 2", Look(F::Linear).TwoPass(kThinBands, kBackAgain), D(8, 8, 2, 4)},
    {30, "Vert. 2 Pass 2", Look(F::Linear).Going(kDownward).TwoPass(kThinBands, kBackAgain),
     D(8, 8, 2, 4)},
    {31, "Horz. 2 Pass", Look(F::Linear).TwoPass(kBroadBands, kBackAgain), D(8, 8, 2, 4)},
    {32, "Vert. 2 Pass", Look(F::Linear).Going(kDownward).TwoPass(kBroadBands, kBackAgain),
     D(8, 8, 2, 4)},
    {33, "Rnd Lines", Look(F::RandomLines), D(10, 8, 2, 2)},
    {34, "Horiz Blind", Look(F::Blinds).Going(kDownward), D(4, 8, 4, 8)},
    {35, "Vert Blind", Look(F::Blinds), D(1, 8, 4, 8)},
    {36, "Dbl Blind", Look(F::GridBlinds), D(1, 8, 4, 8)},
    {37, "Swirl In", Look(F::Spiral).Reversed(), D(1, 8, 1, 4)},
    {38, "Swirl Out", Look(F::Spiral), D(1, 8, 1, 4)},
    {39, "Rnd Block", Look(F::RandomBlocks), D(1, 8, 1, 6)},
    {40, "Checkerboard", Look(F::Checker), D(1, 8, 1, 4)},
    {41, "Vert. Dbl Wipe", Look(F::SplitWipe).Going(kDownward), D(10, 8, 2, 4)},
    {42, "Horz. Dbl Wipe", Look(F::SplitWipe), D(10, 8, 2, 4)},
    {43, "Kaleidoscope", Look(F::Kaleidoscope), D(10, 8, 2, 4)},
    {44, "Dbl Wipe Out", Look(F::Box), D(10, 8, 2, 4)},
    {45, "Dbl Wipe In", Look(F::Box).Reversed(), D(10, 8, 2, 4)},
    {46, "Vert. Squash1", Look(F::Squash).Going(kDownward), D(10, 8, 2, 4)},
    {47, "Vert. Pull1", Look(F::Pull).Going(kDownward), D(10, 8, 2, 4)},
    {48, "Horiz. Squash1", Look(F::Squash), D(10, 8, 2, 4)},
    {49, "Horiz. Pull1", Look(F::Pull), D(10, 8, 2, 4)},
    {50, "Drip", Look(F::Drip).Going(kDownward), D(0, 8, 1, 4)},
    {51, "No Picture2", Look(F::Blank), D(10, 8, 2, 4)},
    {52, "Slide Left", Look(F::Slide).Going(kLeftward), D(1, 8, 1, 4)},
    {53, "Slide Right", Look(F::Slide), D(1, 8, 1, 4)},
    {54, "Push Left1", Look(F::Push).Going(kLeftward), D(1, 8, 1, 4)},
    {55, "Push Right1", Look(F::Push), D(1, 8, 1, 4)},
    {56, "Dbl Diag. Up", Look(F::Arrow).Going(kUpward), D(1, 8, 1, 4)},
    {57, "Dbl Diag. Down", Look(F::Arrow).Going(kDownward), D(1, 8, 1, 4)},
    {58, "Dbl Diag. Left", Look(F::Arrow).Going(kLeftward), D(1, 8, 1, 4)},
    {59, "Dbl Diag. Right", Look(F::Arrow), D(1, 8, 1, 4)},
    {60, "Rnd Bars Up", Look(F::RandomBars).Going(kUpward), D(1, 6, 1, 5)},
    {61, "Rnd Bars Down", Look(F::RandomBars).Going(kDownward), D(1, 6, 1, 5)},
    {62, "Rnd Bars Left", Look(F::RandomBars).Going(kLeftward), D(1, 6, 1, 5)},
    {63, "Rnd Bars Right", Look(F::RandomBars), D(1, 6, 1, 5)},
    {64, "Sparkle Up", Look(F::Sparkle).Going(kUpward), D(1, 8, 1, 6)},
    {65, "Sparkle Down", Look(F::Sparkle).Going(kDownward), D(1, 8, 1, 6)},
    {66, "Sparkle Left", Look(F::Sparkle).Going(kLeftward), D(1, 8, 1, 6)},
    {67, "Sparkle Right", Look(F::Sparkle), D(1, 8, 1, 6)},
    {68, "Clockwise", Look(F::Sweep), D(1, 8, 1, 4)},
    {69, "Counterclock", Look(F::Sweep).Going(kLeftward), D(1, 8, 1, 4)},
    {70, "Semicircle-RL", Look(F::SemicircleSide), D(1, 8, 1, 4)},
    {71, "Semicircle-LR", Look(F::SemicircleSide).Going(kLeftward), D(1, 8, 1, 4)},
    {72, "Semicircle-In", Look(F::SemicircleBoth), D(1, 8, 1, 4)},
    {73, "Semicircle-Out", Look(F::SemicircleBoth).Reversed(), D(1, 8, 1, 4)},
    {74, "Dbl Clockwise", Look(F::Sweep).Hands(2), D(1, 8, 1, 4)},
    {75, "Circular Quad", Look(F::Sweep).Tiled(2), D(1, 6, 1, 4)},
    {76, "Diag Slide TL", Look(F::Slide).Going(kToBottomRight), D(1, 6, 1, 3)},
    {77, "Diag Slide TR", Look(F::Slide).Going(kToBottomLeft), D(1, 6, 1, 3)},
    {78, "Diag Slide BL", Look(F::Slide).Going(kToTopRight), D(1, 6, 1, 3)},
    {79, "Diag Slide BR", Look(F::Slide).Going(kToTopLeft), D(1, 6, 1, 3)},
    {80, "Horz. Dbl Slide", Look(F::DoubleSlide), D(1, 6, 1, 3)},
    {81, "Vert. Dbl Slide", Look(F::DoubleSlide).Going(kDownward), D(1, 6, 1, 3)},
    {82, "Rotate Left", Look(F::Rotate), D(1, 20, 1, 10)},
    {83, "Rotate Right", Look(F::Rotate).Going(kLeftward), D(1, 20, 1, 10)},
    {84, "Rotate Top", Look(F::Rotate).Going(kDownward), D(1, 20, 1, 10)},
    {85, "Rotate Bottom", Look(F::Rotate).Going(kUpward), D(1, 20, 1, 10)},
    {86, "Horiz. Stretch", Look(F::Stretch), D(1, 20, 1, 10)},
    {87, "Vert.  Stretch", Look(F::Stretch).Going(kDownward), D(1, 20, 1, 10)},
    {88, "Horiz. Stretch", Look(F::StretchThrough), D(1, 20, 1, 10)},
    {89, "Vert. Stretch", Look(F::StretchThrough).Going(kDownward), D(1, 20, 1, 10)},
    {90, "Blocks TB", Look(F::BlockWave).Going(kDownward), D(1, 6, 1, 4)},
    {91, "Blocks BT", Look(F::BlockWave).Going(kUpward), D(1, 6, 1, 4)},
    {92, "Blocks LR", Look(F::BlockWave), D(1, 6, 1, 4)},
    {93, "Blocks RL", Look(F::BlockWave).Going(kLeftward), D(1, 6, 1, 4)},
    {94, "Grow Blind TB", Look(F::GrowBlind).Going(kDownward), D(18, 20, 4, 10)},
    {95, "Grow Blind BT", Look(F::GrowBlind).Going(kUpward), D(18, 20, 4, 10)},
    {96, "Grow Blind LR", Look(F::GrowBlind), D(18, 20, 4, 10)},
    {97, "Grow Blind RL", Look(F::GrowBlind).Going(kLeftward), D(18, 20, 4, 10)},
    {98, "Roll TB", Look(F::Roll).Going(kDownward), D(2, 2, 1, 1)},
    {99, "Roll BT", Look(F::Roll).Going(kUpward), D(2, 2, 1, 1)},
    {100, "Roll LR", Look(F::Roll), D(1, 6, 1, 2)},
    {101, "Roll RL", Look(F::Roll).Going(kLeftward), D(1, 6, 1, 2)},
    {102, "2 Pass L to R", Look(F::Linear).TwoPass(kMediumBands, kSameWay), D(4, 2, 4, 1)},
    {103, "2 Pass R to L", Look(F::Linear).Going(kLeftward).TwoPass(kMediumBands, kSameWay),
     D(4, 2, 4, 1)},
    {104, "2 Pass Top to B", Look(F::Linear).Going(kDownward).TwoPass(kMediumBands, kSameWay),
     D(4, 2, 4, 1)},
    {105, "2 Pass B to Top", Look(F::Linear).Going(kUpward).TwoPass(kMediumBands, kSameWay),
     D(4, 2, 4, 1)},
    {106, "2 Pass HW. In", Look(F::Barn).Reversed().TwoPass(kMediumBands, kSameWay),
     D(4, 2, 4, 1)},
    {107, "2 Pass HW. Out", Look(F::Barn).TwoPass(kMediumBands, kSameWay), D(4, 2, 4, 1)},
    {108, "2 Pass VW. In",
     Look(F::Barn).Going(kDownward).Reversed().TwoPass(kMediumBands, kSameWay), D(4, 2, 4, 1)},
    {109, "2 Pass VW. Out", Look(F::Barn).Going(kDownward).TwoPass(kMediumBands, kSameWay),
     D(4, 2, 4, 1)},
    {110, "2 Pass Implode", Look(F::Iris).Reversed().TwoPass(kMediumBands, kSameWay),
     D(4, 2, 5, 1)},
    {111, "2 Pass Explode", Look(F::Iris).TwoPass(kMediumBands, kSameWay), D(4, 2, 5, 1)},
    {112, "H. Interlace", Look(F::ProgressiveLines), D(1, 8, 10, 4)},
    {113, "V. Interlace", Look(F::ProgressiveLines).Going(kDownward), D(1, 10, 10, 5)},
}};

// The lambda is called on the spot while compiling, so the check costs nothing at run time and a
// misplaced row stops the build. Without it, swapping rows 22 and 23 would compile and quietly
// exchange the two effects for whoever asks by number.
static_assert([] {
  for (int i = 0; i < int(kEffects.size()); ++i) {
    // One comparison finds swaps, gaps and duplicates alike: with row 50 left out, index 50 would
    // hold number 51 and the check would end there.
    if (kEffects[i].number != i) return false;
  }
  return true;
}(), "rows are kept in effect-number order");

}  // namespace

// Looks a row up in constant time, without a search. The pointer leads into the constant table, so
// it stays valid for the whole run and the caller must not free it. Number 0 is a real row,
// "None", and not a failure; only a number outside the table gives null, which callers have to
// check for.
const EffectRow* FindEffect(int number) {
  // The array's own indexing does not check its range, so both ends are tested first: 113 is the
  // last number accepted, while -1 and 114 give null. Taking the limit from the table's size keeps
  // it right when rows are added.
  if (number < 0 || number >= int(kEffects.size())) return nullptr;
  // The number serves as the index unchanged, which holds only because of the order asserted
  // above.
  return &kEffects[number];
}

}  // namespace vp::controls::transitions
