#pragma once
#include <cstdint>

namespace vp::controls::transitions {

// What draws an effect. Reveal shapes give every pixel the moment it turns from the old picture
// to the new one, in place; motions move or scale whole pictures.
enum class Family : uint8_t {
  Cut,    // the new picture at once
  Blank,  // black at once
  // reveal shapes
  Linear, Barn, Diagonal, DiagonalOut, Arrow, Notch, Iris, Corners, Box, Interlace, RandomLines,
  ProgressiveLines, Blinds, GridBlinds, Spiral, RandomBlocks, Checker, SplitWipe, Kaleidoscope,
  Sparkle, Sweep, SemicircleSide, SemicircleBoth, RandomBars, Drip, GrowBlind, BlockWave,
  // motions (Rotate: a cube turning the new picture in over the edge it comes from)
  Slide, Push, DoubleSlide, Squash, Pull, Stretch, StretchThrough, ZoomIn, ZoomOut, Roll, Rotate,
};

constexpr bool IsReveal(Family f) { return f >= Family::Linear && f <= Family::BlockWave; }

// A screen direction: (1, 0) is left to right, (0, -1) bottom to top.
struct Heading {
  int8_t dx = 1;
  int8_t dy = 0;
};
inline constexpr Heading kRightward{1, 0}, kLeftward{-1, 0}, kDownward{0, 1}, kUpward{0, -1};

// How one effect looks: a family and the parameters that tell its rows apart.
struct EffectLook {
  Family family = Family::Cut;
  Heading heading;          // the way the shape or the picture travels
  bool mirror = false;      // reveal: mirrored across the heading
  bool reverse = false;     // reveal: the last pixels first ("In" of an "Out")
  uint8_t tiles = 1;        // reveal: the shape repeated in tiles × tiles
  uint8_t passBands = 0;    // reveal: two passes over alternate bands of 1/passBands of the short side
  bool passMirror = false;  // the second pass runs against the first
  uint8_t count = 1;        // hands of a sweep

  constexpr EffectLook Going(Heading h) const { auto l = *this; l.heading = h; return l; }
  constexpr EffectLook Mirrored() const { auto l = *this; l.mirror = true; return l; }
  constexpr EffectLook Reversed() const { auto l = *this; l.reverse = true; return l; }
  constexpr EffectLook Tiled(uint8_t n) const { auto l = *this; l.tiles = n; return l; }
  constexpr EffectLook Hands(uint8_t n) const { auto l = *this; l.count = n; return l; }
  constexpr EffectLook TwoPass(uint8_t bands, bool backAgain) const {
    auto l = *this;
    l.passBands = bands;
    l.passMirror = backAgain;
    return l;
  }
};

struct EffectRow {
  int number;
  EffectLook look;
};

// The row of effect `number` (0 to 113), or nullptr for any other number.
const EffectRow* FindEffect(int number);

}  // namespace vp::controls::transitions
