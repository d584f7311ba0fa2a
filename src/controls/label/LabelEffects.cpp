#include "LabelEffects.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "LabelText.h"

namespace vp::controls::label {

namespace {

// ---- timing curves -------------------------------------------------------------------------

enum class Ease { Cubic, Back, Bounce, Elastic };

double Eased(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Cubic: return 1 - std::pow(1 - t, 3);
    case Ease::Back: {
      const double c1 = 1.70158, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
    case Ease::Bounce: {
      const double n = 7.5625, d = 2.75;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
      if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
      t -= 2.625 / d;
      return n * t * t + 0.984375;
    }
    case Ease::Elastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * M_PI / 3)) + 1;
  }
  return t;
}

// A number in [0, 1) from a seed and two keys, the same every time.
double Noise(uint32_t seed, uint32_t a, uint32_t b = 0) {
  uint32_t h = seed * 0x9E3779B1u ^ (a + 0x7F4A7C15u) * 0x85EBCA77u ^ (b + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Moves in whole steps of `step` pixels, so Param2 makes motion coarser.
double Snap(double pixels, int step) { return step <= 1 ? pixels : std::round(pixels / step) * step; }

// ---- what every family gets ----------------------------------------------------------------

enum class Order { Forward, Backward, CentreOut, Random };

struct Params {
  double x = 0, y = 0;  // a direction, or which axes take part
  double a = 0;         // a family's amount (start scale, turns, spread, ...)
  Ease ease = Ease::Cubic;
  Order order = Order::Forward;
};

struct Frame {
  QPainter& p;
  const EffectCanvas& c;
  double t;
  int step;
  uint32_t seed;
};

void DrawContent(const Frame& f) { f.c.drawContent(f.p); }

QPointF Centre(const Frame& f) { return f.c.content.center(); }

// The content drawn alone on a transparent layer the size of the control.
QImage Layer(const Frame& f) {
  QImage layer(f.c.area.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter lp(&layer);
  lp.setRenderHints(f.p.renderHints());
  lp.translate(-f.c.area.topLeft());
  f.c.drawContent(lp);
  return layer;
}

QImage Tinted(QImage layer, const QColor& colour) {
  QPainter lp(&layer);
  lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
  lp.fillRect(layer.rect(), colour);
  return layer;
}

void DrawLayer(const Frame& f, const QImage& layer, QPointF offset = {}, double opacity = 1) {
  f.p.save();
  f.p.setOpacity(f.p.opacity() * opacity);
  f.p.drawImage(f.c.area.topLeft() + offset, layer);
  f.p.restore();
}

// Scales (and turns) the painter about a point.
void AboutPoint(QPainter& p, QPointF pivot, double angle, double sx, double sy) {
  p.translate(pivot);
  p.rotate(angle);
  p.scale(sx, sy);
  p.translate(-pivot);
}

// ---- the whole content moves or changes ----------------------------------------------------

// Comes in from outside the control in direction (x, y): -1 left/top, +1 right/bottom.
void SlideIn(const Frame& f, const Params& k) {
  const QRectF& area = f.c.area;
  const QRectF& box = f.c.content;
  const double distX = k.x < 0 ? box.right() - area.left() : area.right() - box.left();
  const double distY = k.y < 0 ? box.bottom() - area.top() : area.bottom() - box.top();
  const double rest = 1 - Eased(k.ease, f.t);
  f.p.translate(Snap(k.x * distX * rest, f.step), Snap(k.y * distY * rest, f.step));
  DrawContent(f);
}

// Grows from (a < 1) or shrinks from (a > 1, fading in) a scale of `a`; x and y pick the axes.
void Zoom(const Frame& f, const Params& k) {
  const double e = Eased(k.ease, f.t);
  const double s = k.a + (1 - k.a) * e;
  const double sx = k.x ? s : 1, sy = k.y ? s : 1;
  if (sx < 1e-3 || sy < 1e-3) return;
  AboutPoint(f.p, Centre(f), 0, sx, sy);
  if (k.a > 1) f.p.setOpacity(f.p.opacity() * f.t);
  DrawContent(f);
}

// Turns `a` times while growing from nothing.
void Spin(const Frame& f, const Params& k) {
  const double e = Eased(Ease::Cubic, f.t);
  if (e < 1e-3) return;
  AboutPoint(f.p, Centre(f), (1 - e) * 360 * k.a, e, e);
  DrawContent(f);
}

// Swings like a pendulum hanging from the top edge and comes to rest.
void Swing(const Frame& f, const Params& k) {
  const double angle = k.a * std::pow(1 - f.t, 1.5) * std::cos(f.t * 2.75 * 2 * M_PI);
  AboutPoint(f.p, QPointF(Centre(f).x(), f.c.area.top()), angle, 1, 1);
  DrawContent(f);
}

void Fade(const Frame& f, const Params&) {
  f.p.setOpacity(f.p.opacity() * f.t);
  DrawContent(f);
}

// Brightens from dim while glowing in `a` soft pulses.
void Pulse(const Frame& f, const Params& k) {
  const QImage layer = Layer(f);
  const double glow = std::pow(std::sin(M_PI * k.a * f.t), 2) * (1 - f.t * 0.5);
  const QImage halo = Tinted(layer, QColor(255, 255, 230));
  const double r = 1 + f.step / 2;
  for (const QPointF d : {QPointF(-r, 0), QPointF(r, 0), QPointF(0, -r), QPointF(0, r)})
    DrawLayer(f, halo, d, 0.45 * glow);
  DrawLayer(f, layer, {}, 0.3 + 0.7 * f.t);
}

// Trembles, less and less.
void Shake(const Frame& f, const Params& k) {
  const uint32_t beat = uint32_t(f.t * 40);
  const double amp = (1 - f.t) * (k.a + f.c.content.height() * 0.15);
  const double dx = (Noise(f.seed, beat, 1) * 2 - 1) * amp;
  const double dy = (Noise(f.seed, beat, 2) * 2 - 1) * amp * 0.6;
  f.p.translate(Snap(dx, f.step) + (dx > 0 ? 1 : -1), Snap(dy, f.step));
  DrawContent(f);
}

// Comes into focus: ghost images drift together onto the content.
void Focus(const Frame& f, const Params& k) {
  const QImage layer = Layer(f);
  const double d = (1 - Eased(Ease::Cubic, f.t)) * f.c.content.height() * k.a + 1;
  for (const QPointF dir : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
    DrawLayer(f, layer, dir * d, 0.3);
  DrawLayer(f, layer, {}, f.t * f.t);
}

// Lifted off its shadow, the content settles onto it.
void ShadowDrop(const Frame& f, const Params& k) {
  const QImage layer = Layer(f);
  const double lift = (1 - Eased(Ease::Cubic, f.t)) * f.c.content.height() * k.a + 1;
  DrawLayer(f, Tinted(layer, QColor(0, 0, 0)), QPointF(lift * 0.6, lift * 0.6), 0.6 * (1 - f.t));
  f.p.save();
  AboutPoint(f.p, Centre(f), 0, 1 + lift / 40, 1 + lift / 40);
  DrawLayer(f, layer, QPointF(-lift * 0.4, -lift * 0.4));
  f.p.restore();
}

// Coarse blocks refine into the sharp content.
void Mosaic(const Frame& f, const Params& k) {
  const QImage layer = Layer(f);
  const double cells = 1 + std::pow(1 - f.t, 2) * std::max(2.0, f.c.content.height() * k.a + f.step);
  const QSize small((layer.size() / cells).expandedTo(QSize(1, 1)));
  const QImage coarse = layer.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  f.p.save();
  f.p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  f.p.setOpacity(f.p.opacity() * (0.5 + 0.5 * f.t));
  f.p.drawImage(f.c.area, coarse);
  f.p.restore();
}

// ---- the content is revealed through a growing opening --------------------------------------

void Revealed(const Frame& f, const QRegion& region) {
  f.p.setClipRegion(region, Qt::IntersectClip);
  DrawContent(f);
}

QRect Whole(const QRectF& r) { return r.toAlignedRect(); }

// Wipes in from one side with a soft edge: x/y give the side it starts from (-1 left/top,
// +1 right/bottom).
void Wipe(const Frame& f, const Params& k) {
  QImage layer = Layer(f);
  const QRectF box = f.c.content.translated(-f.c.area.topLeft());
  const bool across = k.x != 0;
  const double from = across ? (k.x < 0 ? box.left() : box.right()) : (k.y < 0 ? box.top() : box.bottom());
  const double to = across ? (k.x < 0 ? box.right() : box.left()) : (k.y < 0 ? box.bottom() : box.top());
  const double feather = 0.3;
  // The edge runs from before the start to the far side, so the first and last frames are whole.
  const double edge = -feather + f.t * (1 + feather);
  const double start = from + Snap((to - from) * edge, f.step), end = start + (to - from) * feather;
  const QPointF a = across ? QPointF(start, 0) : QPointF(0, start);
  const QPointF b = across ? QPointF(end, 0) : QPointF(0, end);
  QLinearGradient mask(a, b);
  mask.setColorAt(0, Qt::black);
  mask.setColorAt(1, Qt::transparent);
  QPainter lp(&layer);
  lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  lp.fillRect(layer.rect(), mask);
  lp.end();
  DrawLayer(f, layer);
}

// Opens from the middle (a = 0) or closes in from both sides (a = 1).
void Curtain(const Frame& f, const Params& k) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double w = Snap(box.width() * f.t, f.step);
  QRegion region;
  if (k.a == 0) {
    region = QRegion(Whole(QRectF(box.center().x() - w / 2, box.top(), w, box.height())));
  } else {
    region = QRegion(Whole(QRectF(box.left(), box.top(), w / 2, box.height())));
    region += QRegion(Whole(QRectF(box.right() - w / 2, box.top(), w / 2, box.height())));
  }
  Revealed(f, region);
}

// Strips across the content (horizontal for y, vertical for x), each opening at once.
void Blinds(const Frame& f, const Params& k) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double size = std::max(4, 4 * f.step);
  QRegion region;
  if (k.y) {
    for (double y = box.top(); y < box.bottom(); y += size)
      region += QRegion(Whole(QRectF(box.left(), y, box.width(), size * f.t)));
  } else {
    for (double x = box.left(); x < box.right(); x += size)
      region += QRegion(Whole(QRectF(x, box.top(), size * f.t, box.height())));
  }
  Revealed(f, region);
}

// A checkerboard: one colour of squares opens in the first half, the other in the second.
void Checker(const Frame& f, const Params&) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double size = std::max(6, 5 * f.step);
  QRegion region;
  int row = 0;
  for (double y = box.top(); y < box.bottom(); y += size, ++row) {
    int col = 0;
    for (double x = box.left(); x < box.right(); x += size, ++col) {
      const double open = std::clamp(f.t * 2 - ((row + col) % 2), 0.0, 1.0);
      region += QRegion(Whole(QRectF(x, y, size * open, size)));
    }
  }
  Revealed(f, region);
}

// A circle (a = 0) or a diamond (a = 1) grows from the centre.
void Iris(const Frame& f, const Params& k) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const QPointF c = box.center();
  QPainterPath path;
  if (k.a == 0) {
    const double r = std::hypot(box.width(), box.height()) / 2 * f.t;
    path.addEllipse(c, r, r);
  } else {
    const double rx = box.width() * f.t, ry = box.height() * f.t;
    path.addPolygon(QPolygonF({c + QPointF(-rx, 0), c + QPointF(0, -ry), c + QPointF(rx, 0), c + QPointF(0, ry)}));
    path.closeSubpath();
  }
  f.p.setClipPath(path, Qt::IntersectClip);
  DrawContent(f);
}

// Spots open all over the content at random moments: circles (a = 0) or diamonds (a = 1).
void Spots(const Frame& f, const Params& k) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double cell = std::max(8.0, std::min(box.height(), box.width()) / (f.step > 2 ? 2 : 1));
  QPainterPath path;
  uint32_t row = 0;
  for (double y = box.top(); y < box.bottom(); y += cell, ++row) {
    uint32_t col = 0;
    for (double x = box.left(); x < box.right(); x += cell, ++col) {
      const double start = Noise(f.seed, row, col) * 0.55;
      const double r = std::clamp((f.t - start) / 0.45, 0.0, 1.0) * cell * 0.75;
      if (r <= 0) continue;
      const QPointF c(x + cell / 2, y + cell / 2);
      if (k.a == 0)
        path.addEllipse(c, r, r);
      else
        path.addPolygon(QPolygonF({c + QPointF(-r, 0), c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)}));
    }
  }
  path.setFillRule(Qt::WindingFill);
  f.p.setClipPath(path, Qt::IntersectClip);
  DrawContent(f);
}

// Blocks appear one by one in a random order.
void Dissolve(const Frame& f, const Params&) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double size = std::max({3.0, 2.0 * f.step, std::min(box.width(), box.height()) / 24});
  QRegion region;
  uint32_t row = 0;
  for (double y = box.top(); y < box.bottom(); y += size, ++row) {
    uint32_t col = 0;
    for (double x = box.left(); x < box.right(); x += size, ++col)
      if (Noise(f.seed, row, col) < f.t) region += QRegion(Whole(QRectF(x, y, size, size)));
  }
  Revealed(f, region);
}

// Thin rows slide in, even rows from the left and odd rows from the right.
void Interlace(const Frame& f, const Params&) {
  const QRectF box = f.c.content.adjusted(-1, -1, 1, 1);
  const double h = std::max(2, 2 * f.step);
  const double shift = (1 - Eased(Ease::Cubic, f.t)) * f.c.area.width();
  int row = 0;
  for (double y = box.top(); y < box.bottom(); y += h, ++row) {
    f.p.save();
    f.p.setClipRect(Whole(QRectF(f.c.area.left(), y, f.c.area.width(), h)), Qt::IntersectClip);
    f.p.translate(Snap(row % 2 ? shift : -shift, f.step), 0);
    DrawContent(f);
    f.p.restore();
  }
}

// The left half comes down from above while the right half comes up from below.
void SplitHalves(const Frame& f, const Params&) {
  const QRectF& area = f.c.area;
  const double mid = Centre(f).x();
  const double shift = (1 - Eased(Ease::Cubic, f.t)) * area.height();
  for (const int half : {0, 1}) {
    f.p.save();
    const QRectF part = half ? QRectF(mid, area.top(), area.right() - mid, area.height())
                             : QRectF(area.left(), area.top(), mid - area.left(), area.height());
    f.p.setClipRect(Whole(part), Qt::IntersectClip);
    f.p.translate(0, Snap(half ? shift : -shift, f.step));
    DrawContent(f);
    f.p.restore();
  }
}

// ---- letter by letter ------------------------------------------------------------------------

// Rank of each character in the order it arrives.
std::vector<int> Ranks(int count, Order order, uint32_t seed) {
  std::vector<int> rank(count);
  std::iota(rank.begin(), rank.end(), 0);
  switch (order) {
    case Order::Forward: break;
    case Order::Backward: std::reverse(rank.begin(), rank.end()); break;
    case Order::CentreOut: {
      std::vector<int> byDistance(rank);
      const double mid = (count - 1) / 2.0;
      std::stable_sort(byDistance.begin(), byDistance.end(),
                       [&](int a, int b) { return std::abs(a - mid) < std::abs(b - mid); });
      for (int r = 0; r < count; ++r) rank[byDistance[r]] = r;
      break;
    }
    case Order::Random:
      for (int i = count - 1; i > 0; --i) std::swap(rank[i], rank[int(Noise(seed, i, 7) * (i + 1))]);
      break;
  }
  return rank;
}

// A character's own progress: characters start one after another (Param2 / 2 together) and
// each takes `window` of the run.
double LetterProgress(const Frame& f, int rank, int count, double window) {
  const int group = std::max(1, f.step / 2);
  const int groups = (count + group - 1) / group;
  const double start = groups <= 1 ? 0 : double(rank / group) / (groups - 1) * (1 - window);
  return std::clamp((f.t - start) / window, 0.0, 1.0);
}

struct Pose {
  QPointF offset;
  double angle = 0, sx = 1, sy = 1, opacity = 1;
  QColor colour;
};

// Draws each character in the pose `pose(glyph, index, rank, count)` gives it.
template <typename PoseOf>
void Letters(const Frame& f, Order order, PoseOf pose) {
  if (!f.c.text) {  // a picture has no letters: it fades in instead
    Fade(f, {});
    return;
  }
  const auto& glyphs = f.c.text->glyphs();
  const int count = int(glyphs.size());
  const std::vector<int> rank = Ranks(count, order, f.seed);
  f.p.setFont(f.c.text->font());
  for (int i = 0; i < count; ++i) {
    const Glyph& g = glyphs[i];
    if (g.blank) continue;
    Pose s;
    s.colour = f.c.color;
    pose(s, g, i, rank[i], count);
    if (s.opacity <= 0 || std::abs(s.sx) < 1e-3 || std::abs(s.sy) < 1e-3) continue;
    f.p.save();
    f.p.translate(s.offset);
    AboutPoint(f.p, g.box.center(), s.angle, s.sx, s.sy);
    f.p.setOpacity(f.p.opacity() * s.opacity);
    f.p.setPen(s.colour);
    f.c.text->Draw(f.p, g);
    f.p.restore();
  }
}

// Types itself: characters appear one by one, with a cursor after the last for Forward.
void TypeOn(const Frame& f, const Params& k) {
  if (!f.c.text) return Wipe(f, {-1, 0});
  const auto& glyphs = f.c.text->glyphs();
  const int count = int(glyphs.size());
  const int group = std::max(1, f.step / 2);
  const int shown = int(f.t * ((count + group - 1) / group)) * group;
  Letters(f, k.order, [&](Pose& s, const Glyph&, int, int rank, int) { s.opacity = rank < shown ? 1 : 0; });
  if (k.order == Order::Forward && count > 0) {
    const Glyph& at = glyphs[std::min(shown, count - 1)];
    const double x = shown < count ? at.box.left() : at.box.right();
    f.p.fillRect(QRectF(x + 1, at.box.top() + 2, std::max(2.0, at.box.height() / 10), at.box.height() - 4), f.c.color);
  }
}

// Each character flies in from direction (x, y) with the given timing.
void LetterMove(const Frame& f, const Params& k) {
  const QRectF& area = f.c.area;
  Letters(f, k.order, [&](Pose& s, const Glyph& g, int, int rank, int count) {
    const double rest = 1 - Eased(k.ease, LetterProgress(f, rank, count, 0.45));
    const double distX = k.x < 0 ? g.box.right() - area.left() : area.right() - g.box.left();
    const double distY = k.y < 0 ? g.box.bottom() - area.top() : area.bottom() - g.box.top();
    s.offset = QPointF(Snap(k.x * distX * rest, f.step), Snap(k.y * distY * rest, f.step));
  });
}

// Each character grows from nothing (a < 1) or shrinks into place from `a` times its size.
void LetterZoom(const Frame& f, const Params& k) {
  Letters(f, k.order, [&](Pose& s, const Glyph&, int, int rank, int count) {
    const double lt = LetterProgress(f, rank, count, 0.4);
    const double scale = k.a + (1 - k.a) * Eased(k.ease, lt);
    s.sx = s.sy = scale;
    s.opacity = k.a > 1 ? lt : (lt > 0 ? 1 : 0);
  });
}

// Each character spins in, growing.
void LetterSpin(const Frame& f, const Params& k) {
  Letters(f, k.order, [&](Pose& s, const Glyph&, int, int rank, int count) {
    const double e = Eased(Ease::Cubic, LetterProgress(f, rank, count, 0.5));
    s.angle = (1 - e) * 360 * k.a;
    s.sx = s.sy = e;
  });
}

// Each character turns over like a card about its upright (x) or level (y) axis.
void LetterFlip(const Frame& f, const Params& k) {
  Letters(f, k.order, [&](Pose& s, const Glyph&, int, int rank, int count) {
    const double lt = LetterProgress(f, rank, count, 0.35);
    const double open = std::sin(Eased(Ease::Back, lt) * M_PI / 2);
    (k.x ? s.sx : s.sy) = lt > 0 ? open : 0;
  });
}

// A wave runs through the characters and dies down.
void Wave(const Frame& f, const Params& k) {
  const double wavelength = 4 + f.step;
  Letters(f, Order::Forward, [&](Pose& s, const Glyph& g, int i, int, int) {
    const double amp = (1 - f.t) * g.box.height() * k.a;
    s.offset.setY(amp * std::sin(2 * M_PI * (i / wavelength - f.t * 3)));
  });
}

// Characters fly together from scattered places, turning as they come.
void Scatter(const Frame& f, const Params& k) {
  const QRectF& area = f.c.area;
  const double rest = 1 - Eased(Ease::Cubic, f.t);
  Letters(f, Order::Forward, [&](Pose& s, const Glyph& g, int i, int, int) {
    const QPointF from(area.left() + Noise(f.seed, i, 1) * area.width(),
                       area.top() + (Noise(f.seed, i, 2) * 2 - 0.5) * area.height());
    s.offset = (from - g.box.center()) * rest;
    s.angle = (Noise(f.seed, i, 3) * 2 - 1) * 270 * rest * k.a;
  });
}

// Characters wind in along a spiral from the centre.
void Spiral(const Frame& f, const Params& k) {
  const QPointF c = Centre(f);
  const double e = Eased(Ease::Cubic, f.t);
  const double radius = (1 - e) * f.c.area.height() * k.a;
  Letters(f, Order::Forward, [&](Pose& s, const Glyph& g, int i, int, int) {
    const double turn = (1 - e) * 3 * M_PI + i * 0.5;
    const QPointF along = c + (g.box.center() - c) * e + radius * QPointF(std::cos(turn), std::sin(turn));
    s.offset = along - g.box.center();
    s.sx = s.sy = 0.3 + 0.7 * e;
  });
}

// Letter spacing: from far apart inwards (a > 0, times the width), or outwards from the centre (a = 0).
void Spacing(const Frame& f, const Params& k) {
  const double cx = Centre(f).x();
  const double e = Eased(Ease::Cubic, f.t);
  Letters(f, Order::Forward, [&](Pose& s, const Glyph& g, int, int, int) {
    const double dx = g.box.center().x() - cx;
    const double factor = k.a > 0 ? 1 + (1 - e) * k.a : e;
    s.offset.setX(Snap(dx * factor - dx, f.step));
    if (k.a == 0) s.opacity = 0.25 + 0.75 * e;
  });
}

// Colours run through the characters and settle on the text colour.
void Rainbow(const Frame& f, const Params&) {
  Letters(f, Order::Forward, [&](Pose& s, const Glyph&, int i, int, int) {
    const double hue = std::fmod(i * 0.07 + f.t * 1.5, 1.0);
    const QColor run = QColor::fromHsvF(float(hue), 0.85f, 1.0f);
    const double mix = f.t * f.t;
    s.colour = QColor::fromRgbF(float(run.redF() * (1 - mix) + f.c.color.redF() * mix),
                                float(run.greenF() * (1 - mix) + f.c.color.greenF() * mix),
                                float(run.blueF() * (1 - mix) + f.c.color.blueF() * mix));
    s.offset.setY(-(1 - f.t) * 2 * std::sin(i + f.t * 12));
  });
}

// Odd characters come down from above while even ones come up from below.
void Zip(const Frame& f, const Params&) {
  const QRectF& area = f.c.area;
  const double rest = 1 - Eased(Ease::Cubic, f.t);
  Letters(f, Order::Forward, [&](Pose& s, const Glyph& g, int i, int, int) {
    const double dist = i % 2 ? g.box.bottom() - area.top() : area.bottom() - g.box.top();
    s.offset.setY(Snap((i % 2 ? -dist : dist) * rest, f.step));
  });
}

// ---- the table -------------------------------------------------------------------------------

using Family = void (*)(const Frame&, const Params&);
struct Entry {
  Family paint;
  Params params;
};

constexpr Params Dir(double x, double y, Ease ease = Ease::Cubic) { return {x, y, 0, ease, Order::Forward}; }
constexpr Params Amount(double a, Ease ease = Ease::Cubic) { return {1, 1, a, ease, Order::Forward}; }
constexpr Params Axes(double x, double y, double a) { return {x, y, a, Ease::Cubic, Order::Forward}; }
constexpr Params InOrder(Order order, double a = 0, Ease ease = Ease::Cubic) { return {0, 0, a, ease, order}; }
constexpr Params Moving(double x, double y, Ease ease, Order order = Order::Forward) { return {x, y, 0, ease, order}; }

// Effect number n is row n - 1.
const Entry kEffects[kLabelEffectCount] = {
    {TypeOn, InOrder(Order::Forward)},                 // 1 types itself
    {SlideIn, Dir(-1, 0)},                             // 2 slides in from the left
    {SlideIn, Dir(1, 0)},                              // 3 from the right
    {SlideIn, Dir(0, -1)},                             // 4 from the top
    {SlideIn, Dir(0, 1)},                              // 5 from the bottom
    {Zoom, Amount(0)},                                 // 6 grows from the centre
    {Zoom, Amount(4)},                                 // 7 shrinks into place, fading in
    {Spin, Amount(1)},                                 // 8 spins in
    {Fade, {}},                                        // 9 fades in
    {Blinds, Axes(0, 1, 0)},                           // 10 horizontal blinds
    {Blinds, Axes(1, 0, 0)},                           // 11 vertical blinds
    {Wave, Amount(0.6)},                               // 12 waves
    {LetterMove, Moving(0, -1, Ease::Cubic)},          // 13 drops letter by letter
    {LetterMove, Moving(0, 1, Ease::Cubic)},           // 14 rises letter by letter
    {Wipe, Dir(-1, 0)},                                // 15 wipes from the left
    {Wipe, Dir(1, 0)},                                 // 16 from the right
    {Wipe, Dir(0, -1)},                                // 17 from the top
    {Wipe, Dir(0, 1)},                                 // 18 from the bottom
    {Curtain, Amount(0)},                              // 19 opens from the middle
    {Curtain, Amount(1)},                              // 20 closes in from both sides
    {Spots, Amount(0)},                                // 21 bubbles open all over
    {LetterZoom, InOrder(Order::CentreOut, 0, Ease::Back)},  // 22 letters pop up from the middle out
    {LetterSpin, InOrder(Order::Backward, 1)},         // 23 letters spin in from the last
    {LetterFlip, Axes(1, 0, 0)},                       // 24 letters turn over like cards
    {LetterMove, Moving(0, -1, Ease::Bounce)},         // 25 letters fall and bounce
    {Scatter, Amount(1)},                              // 26 letters fly together
    {Spacing, Amount(3)},                              // 27 spacing closes in
    {Spacing, Amount(0)},                              // 28 letters spread from the centre
    {Rainbow, {}},                                     // 29 colours run through
    {SlideIn, Dir(-1, -1)},                            // 30 slides in from the top left
    {SlideIn, Dir(1, 1)},                              // 31 from the bottom right
    {TypeOn, InOrder(Order::Random)},                  // 32 letters appear in a random order
    {LetterZoom, InOrder(Order::Forward, 2.5)},        // 33 letters appear one by one, settling from large
    {Dissolve, {}},                                    // 34 dissolves in
    {Mosaic, Amount(0.5)},                             // 35 sharpens from blocks
    {Checker, {}},                                     // 36 checkerboard
    {Zoom, Axes(1, 0, 0)},                             // 37 stretches out sideways
    {Zoom, Axes(0, 1, 0)},                             // 38 unfolds upwards and downwards
    {Pulse, Amount(2)},                                // 39 glows in pulses
    {Shake, Amount(3)},                                // 40 trembles to rest
    {SlideIn, Dir(-1, 0, Ease::Elastic)},              // 41 springs in from the left
    {Swing, Amount(25)},                               // 42 swings to rest
    {Focus, Amount(0.5)},                              // 43 comes into focus
    {ShadowDrop, Amount(0.8)},                         // 44 settles onto its shadow
    {Interlace, {}},                                   // 45 interlaced rows
    {SplitHalves, {}},                                 // 46 halves from above and below
    {Spiral, Amount(0.8)},                             // 47 winds in along a spiral
    {Spots, Amount(1)},                                // 48 diamonds open all over
    {Zip, {}},                                         // 49 zips together
};

// The looks that suit a picture, for the shape control: shape effect n is row n - 1.
const Entry kPictureEffects[kPictureEffectCount] = {
    {Iris, Amount(0)},        // 1 a circle opens
    {Fade, {}},               // 2 fades in
    {Wipe, Dir(-1, 0)},       // 3 wipes from the left
    {Curtain, Amount(0)},     // 4 opens from the middle
    {Blinds, Axes(0, 1, 0)},  // 5 blinds
    {Dissolve, {}},           // 6 dissolves in
    {Mosaic, Amount(0.1)},    // 7 sharpens from blocks
    {Zoom, Amount(0)},        // 8 grows from the centre
    {Iris, Amount(1)},        // 9 a diamond opens
    {Checker, {}},            // 10 checkerboard
};

int Row(int effect, int count) { return effect <= 0 ? 0 : (effect - 1) % count + 1; }

void PaintFrom(const Entry* table, int row, QPainter& painter, const EffectCanvas& canvas, int step, double t,
               uint32_t seed) {
  if (row == 0 || t >= 1) {
    canvas.drawContent(painter);
    return;
  }
  const Frame frame{painter, canvas, std::max(0.0, t), std::max(1, step), seed};
  painter.save();
  table[row - 1].paint(frame, table[row - 1].params);
  painter.restore();
}

}  // namespace

int EffectRow(int effect) { return Row(effect, kLabelEffectCount); }

double EffectSeconds(int effect, int param1) {
  if (EffectRow(effect) == 0) return 0;
  return 1.0 + 0.08 * std::clamp(param1, 0, 255);
}

void PaintEffect(QPainter& painter, const EffectCanvas& canvas, int effect, int step, double t,
                 uint32_t seed) {
  PaintFrom(kEffects, EffectRow(effect), painter, canvas, step, t, seed);
}

void PaintPictureEffect(QPainter& painter, const EffectCanvas& canvas, int effect, int step, double t,
                        uint32_t seed) {
  PaintFrom(kPictureEffects, Row(effect, kPictureEffectCount), painter, canvas, step, t, seed);
}

}  // namespace vp::controls::label
