// The reveal shapes. Each gives the moment (0 to 1) at which the pixel at (a, b) of its tile
// turns to the new picture, a running along the effect's heading and b across it. Sizes of
// lines and cells follow the area's short side, so that a small preview looks like the screen.
#include <numeric>
#include <random>

#include "PixelOps.h"
#include "RevealPlanner.h"

namespace vp::controls::transitions {
namespace {

constexpr float kPi = 3.14159265f;

float Frac(float v) { return v - std::floor(v); }
// 0 at the middle of [0, 1], 1 at both ends.
float FromMiddle(float v) { return std::fabs(2 * v - 1); }
int Cells(float length, int cell) { return std::max(1, int(std::ceil(length / float(cell)))); }
// A size in pixels as a fraction (1/parts) of the short side, at least `least`.
int PartOfShortSide(const ShapeSpace& s, int parts, int least = 1) {
  return std::max(least, int(std::lround(float(s.shortSide) / float(parts))));
}

// Position in the tile as fractions of its sides.
struct Unit {
  explicit Unit(const ShapeSpace& s) : iw(1 / s.width), ih(1 / s.height) {}
  float U(float a) const { return a * iw; }
  float V(float b) const { return b * ih; }
  float iw, ih;
};

// Distance and turn about the tile's centre.
struct Polar {
  explicit Polar(const ShapeSpace& s)
      : cx(s.width / 2), cy(s.height / 2), invRadius(1 / std::max(std::sqrt(cx * cx + cy * cy), 0.5f)) {}
  float Radius(float a, float b) const {
    const float dx = a - cx, dy = b - cy;
    return std::sqrt(dx * dx + dy * dy) * invRadius;
  }
  // Clockwise from twelve o'clock, as a fraction of a full turn.
  float Turn(float a, float b) const {
    const float t = FastAtan2(a - cx, cy - b) / (2 * kPi);
    return t < 0 ? t + 1 : t;
  }
  float cx, cy, invRadius;
};

// Ranks (rank + 0.5) / n of n cells, shuffled with the run's seed.
std::vector<float> ShuffledRanks(int n, uint32_t seed) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 rng(seed);
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<float> rank(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) rank[size_t(order[size_t(i)])] = (i + 0.5f) / float(n);
  return rank;
}

// Ranks of n lines in interlaced order: every 2^k-th line first, then the ones between.
std::vector<float> InterlacedRanks(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  std::vector<float> rank(static_cast<size_t>(n));
  int next = 0;
  for (int i = 0; i < (1 << bits); ++i) {
    int reversed = 0;
    for (int k = 0; k < bits; ++k) reversed |= ((i >> k) & 1) << (bits - 1 - k);
    if (reversed < n) rank[size_t(reversed)] = (next++ + 0.5f) / float(n);
  }
  return rank;
}

std::vector<float> UniformValues(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> value(0, 1);
  std::vector<float> v(static_cast<size_t>(n));
  for (auto& x : v) x = value(rng);
  return v;
}

// --- straight and diagonal wipes -------------------------------------------------------------

struct Linear : Unit {
  using Unit::Unit;
  float operator()(float a, float) const { return U(a); }
};

struct Barn : Unit {
  using Unit::Unit;
  float operator()(float a, float) const { return FromMiddle(U(a)); }
};

struct Diagonal : Unit {
  using Unit::Unit;
  float operator()(float a, float b) const { return (U(a) + V(b)) / 2; }
};

struct DiagonalOut : Unit {
  using Unit::Unit;
  float operator()(float a, float b) const { return std::fabs(U(a) + V(b) - 1); }
};

// Two diagonal fronts meeting in the middle of the far side: the middle leads (an arrow) or
// the two corners lead (a notch).
struct Chevron : Unit {
  Chevron(const ShapeSpace& s, bool middleLeads) : Unit(s), sign(middleLeads ? 1.f : -1.f) {}
  float operator()(float a, float b) const {
    const float off = std::fabs(V(b) - 0.5f);
    return (U(a) + (sign > 0 ? off : 0.5f - off)) / 1.5f;
  }
  float sign;
};

// Two halves of the area wiped against each other.
struct SplitWipe : Unit {
  using Unit::Unit;
  float operator()(float a, float b) const { return V(b) < 0.5f ? U(a) : 1 - U(a); }
};

// --- centred shapes --------------------------------------------------------------------------

struct Iris : Polar {
  using Polar::Polar;
  float operator()(float a, float b) const { return Radius(a, b); }
};

struct Box : Unit {
  using Unit::Unit;
  float operator()(float a, float b) const { return std::max(FromMiddle(U(a)), FromMiddle(V(b))); }
};

// A cross through the middle that widens outwards until the corners go last.
struct Corners : Unit {
  using Unit::Unit;
  float operator()(float a, float b) const { return std::min(FromMiddle(U(a)), FromMiddle(V(b))); }
};

// Spiral arms that grow out from the centre, widening as they turn.
struct Spiral : Polar {
  using Polar::Polar;
  static constexpr float kArms = 3, kTwist = 1.5f;
  float operator()(float a, float b) const {
    const float r = Radius(a, b);
    return 0.5f * r + 0.5f * Frac(kArms * Turn(a, b) + kTwist * r);
  }
};

// Clock hands sweeping clockwise from twelve.
struct Sweep : Polar {
  Sweep(const ShapeSpace& s, int hands) : Polar(s), hands(float(std::max(hands, 1))) {}
  float operator()(float a, float b) const { return Frac(hands * Turn(a, b)); }
  float hands;
};

// A hand sweeping half a turn about the middle of the bottom edge: from the right side, or
// from both sides to the top.
struct Semicircle {
  Semicircle(const ShapeSpace& s, bool bothSides) : cx(s.width / 2), bottom(s.height), both(bothSides) {}
  float operator()(float a, float b) const {
    const float side = FastAtan2(bottom - b, a - cx) / kPi;  // 0 right, 1 left
    return both ? 1 - FromMiddle(side) : side;
  }
  float cx, bottom;
  bool both;
};

// Eight mirrored wedges, as in a kaleidoscope, of a pattern drawn at random once per run.
struct Kaleidoscope : Polar {
  explicit Kaleidoscope(const ShapeSpace& s) : Polar(s) {
    const auto v = UniformValues(3, s.seed);
    petals = 1 + std::floor(v[0] * 3) / 2;
    rings = 1.5f + 2 * v[1];
    phase = v[2];
  }
  float operator()(float a, float b) const {
    float x = std::fabs(a - cx), y = std::fabs(b - cy);
    if (y > x) std::swap(x, y);
    const float r = std::sqrt(x * x + y * y) * invRadius;
    const float wedge = FastAtan2(y, x) / (kPi / 4);
    return 0.55f * r + 0.45f * FromMiddle(Frac(petals * wedge + rings * r + phase));
  }
  float petals = 1, rings = 2, phase = 0;
};

// --- lines, blinds and cells -----------------------------------------------------------------

// Lines alternately wiped from either side.
struct Interlace : Unit {
  explicit Interlace(const ShapeSpace& s) : Unit(s), line(PartOfShortSide(s, 135)) {}
  float operator()(float a, float b) const { return (int(b) / line) % 2 ? 1 - U(a) : U(a); }
  int line;
};

// Whole lines across the heading, each at the moment its rank says.
struct Lines {
  Lines(int lineThickness, std::vector<float> ranks) : line(lineThickness), rank(std::move(ranks)) {}
  float operator()(float, float b) const { return rank[size_t(std::min(int(b) / line, int(rank.size()) - 1))]; }
  int line;
  std::vector<float> rank;
};

Lines RandomLines(const ShapeSpace& s) {
  const int line = PartOfShortSide(s, 360);
  return Lines(line, ShuffledRanks(Cells(s.height, line), s.seed));
}

Lines ProgressiveLines(const ShapeSpace& s) {
  const int line = PartOfShortSide(s, 90);
  return Lines(line, InterlacedRanks(Cells(s.height, line)));
}

// Slats that all open together, from one edge of each.
struct Blinds {
  explicit Blinds(const ShapeSpace& s) : slat(float(PartOfShortSide(s, 12, 2))) {}
  float operator()(float a, float) const { return Frac(a / slat); }
  float slat;
};

// Blinds both ways: blocks that grow from a corner of every cell.
struct GridBlinds {
  explicit GridBlinds(const ShapeSpace& s) : cell(float(PartOfShortSide(s, 12, 2))) {}
  float operator()(float a, float b) const { return std::max(Frac(a / cell), Frac(b / cell)); }
  float cell;
};

// Slats opening from their middle lines, one after the other along the heading.
struct GrowBlind {
  explicit GrowBlind(const ShapeSpace& s)
      : slat(float(PartOfShortSide(s, 8, 2))), last(float(std::max(1, Cells(s.width, int(slat)) - 1))) {}
  float operator()(float a, float) const {
    const float at = a / slat;
    return 0.6f * std::min(std::floor(at) / last, 1.0f) + 0.4f * FromMiddle(Frac(at));
  }
  float slat, last;
};

// Two colours of cells, each cell wiped along the heading: the first colour, then the second.
struct Checker {
  explicit Checker(const ShapeSpace& s) : cell(float(PartOfShortSide(s, 8))) {}
  float operator()(float a, float b) const {
    const int colour = (int(a / cell) + int(b / cell)) % 2;
    return 0.5f * float(colour) + 0.5f * Frac(a / cell);
  }
  float cell;
};

// Blocks in an order drawn at random once per run.
struct RandomBlocks {
  explicit RandomBlocks(const ShapeSpace& s)
      : cell(PartOfShortSide(s, 16)), columns(Cells(s.width, cell)),
        rank(ShuffledRanks(columns * Cells(s.height, cell), s.seed)) {}
  float operator()(float a, float b) const {
    return rank[size_t((int(b) / cell) * columns + std::min(int(a) / cell, columns - 1))];
  }
  int cell, columns;
  std::vector<float> rank;
};

// Rows of blocks, each growing from its middle, in a wave along the heading.
struct BlockWave {
  explicit BlockWave(const ShapeSpace& s)
      : cell(float(PartOfShortSide(s, 8))), last(float(std::max(1, Cells(s.width, int(cell)) - 1))),
        seed(s.seed) {}
  float operator()(float a, float b) const {
    const float i = std::floor(a / cell), j = std::floor(b / cell);
    const float grow = std::max(FromMiddle(Frac(a / cell)), FromMiddle(Frac(b / cell)));
    return 0.6f * std::min(i / last, 1.0f) + 0.1f * CellNoise(uint32_t(i), uint32_t(j), seed) + 0.3f * grow;
  }
  float cell, last;
  uint32_t seed;
};

// Bars across the heading, each wiped along it from a moment drawn at random.
struct RandomBars : Unit {
  explicit RandomBars(const ShapeSpace& s)
      : Unit(s), bar(PartOfShortSide(s, 18)), start(UniformValues(Cells(s.height, bar), s.seed)) {}
  float operator()(float a, float b) const {
    return 0.45f * start[size_t(std::min(int(b) / bar, int(start.size()) - 1))] + 0.55f * U(a);
  }
  int bar;
  std::vector<float> start;
};

// Narrow runs of paint: neighbouring columns start at similar moments, and every run has a
// rounded head (its outer quarters lag a little behind its middle).
struct Drip : Unit {
  explicit Drip(const ShapeSpace& s) : Unit(s), column(PartOfShortSide(s, 90)) {
    const auto raw = UniformValues(Cells(s.height, column), s.seed);
    delay.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      const float left = raw[i ? i - 1 : i], right = raw[i + 1 < raw.size() ? i + 1 : i];
      delay[i] = 0.25f * left + 0.5f * raw[i] + 0.25f * right;
    }
  }
  float operator()(float a, float b) const {
    const int c = std::min(int(b) / column, int(delay.size()) - 1);
    const float across = Frac(b / float(column));
    const float head = across < 0.25f || across >= 0.75f ? 0.05f : 0.0f;
    return 0.4f * delay[size_t(c)] + 0.55f * U(a) + head;
  }
  int column;
  std::vector<float> delay;
};

// Dots scattered over a broad front that travels along the heading.
struct Sparkle : Unit {
  explicit Sparkle(const ShapeSpace& s) : Unit(s), dot(float(PartOfShortSide(s, 270))), seed(s.seed) {}
  float operator()(float a, float b) const {
    const float i = std::floor(a / dot), j = std::floor(b / dot);
    return 0.65f * U((i + 0.5f) * dot) + 0.35f * CellNoise(uint32_t(i), uint32_t(j), seed);
  }
  float dot;
  uint32_t seed;
};

}  // namespace

RevealPlan PlanReveal(const EffectLook& look, QSize area, int steps, uint32_t seed) {
  const Canvas c = MakeCanvas(look, area, seed);
  const ShapeSpace& s = c.space;
  switch (look.family) {
    case Family::Linear: return Plan(Linear(s), c, steps);
    case Family::Barn: return Plan(Barn(s), c, steps);
    case Family::Diagonal: return Plan(Diagonal(s), c, steps);
    case Family::DiagonalOut: return Plan(DiagonalOut(s), c, steps);
    case Family::Arrow: return Plan(Chevron(s, true), c, steps);
    case Family::Notch: return Plan(Chevron(s, false), c, steps);
    case Family::SplitWipe: return Plan(SplitWipe(s), c, steps);
    case Family::Iris: return Plan(Iris(s), c, steps);
    case Family::Box: return Plan(Box(s), c, steps);
    case Family::Corners: return Plan(Corners(s), c, steps);
    case Family::Spiral: return Plan(Spiral(s), c, steps);
    case Family::Sweep: return Plan(Sweep(s, look.count), c, steps);
    case Family::SemicircleSide: return Plan(Semicircle(s, false), c, steps);
    case Family::SemicircleBoth: return Plan(Semicircle(s, true), c, steps);
    case Family::Kaleidoscope: return Plan(Kaleidoscope(s), c, steps);
    case Family::Interlace: return Plan(Interlace(s), c, steps);
    case Family::RandomLines: return Plan(RandomLines(s), c, steps);
    case Family::ProgressiveLines: return Plan(ProgressiveLines(s), c, steps);
    case Family::Blinds: return Plan(Blinds(s), c, steps);
    case Family::GridBlinds: return Plan(GridBlinds(s), c, steps);
    case Family::GrowBlind: return Plan(GrowBlind(s), c, steps);
    case Family::Checker: return Plan(Checker(s), c, steps);
    case Family::RandomBlocks: return Plan(RandomBlocks(s), c, steps);
    case Family::BlockWave: return Plan(BlockWave(s), c, steps);
    case Family::RandomBars: return Plan(RandomBars(s), c, steps);
    case Family::Drip: return Plan(Drip(s), c, steps);
    case Family::Sparkle: return Plan(Sparkle(s), c, steps);
    default: return Plan(Linear(s), c, steps);
  }
}

}  // namespace vp::controls::transitions
