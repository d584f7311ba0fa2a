// Where each motion family puts the old and the new picture at a given progress.
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "LayerRun.h"

namespace vp::controls::transitions {
namespace {

QRect Snap(const QRectF& r) {
  const long left = std::lround(r.left()), top = std::lround(r.top());
  return QRect(int(left), int(top), int(std::lround(r.right()) - left), int(std::lround(r.bottom()) - top));
}

// `image`'s `source` rectangle drawn into `where`, scaled to the nearest pixel.
Layer Placed(const QImage* image, const QRectF& where, const QRect& source) {
  Layer layer;
  layer.image = image;
  layer.dst = Snap(where);
  if (layer.dst.isEmpty() || source.isEmpty()) {
    layer.dst = QRect();
    return layer;
  }
  const int height = layer.dst.height(), width = layer.dst.width();
  layer.rows.resize(size_t(height));
  for (int i = 0; i < height; ++i) {
    layer.rows[size_t(i)] = source.top() + std::min(source.height() - 1, int((i + 0.5) * source.height() / height));
  }
  if (width == source.width()) {
    layer.colStart = source.left();
  } else {
    layer.cols.resize(size_t(width));
    for (int j = 0; j < width; ++j) {
      layer.cols[size_t(j)] = source.left() + std::min(source.width() - 1, int((j + 0.5) * source.width() / width));
    }
  }
  return layer;
}

// The frame seen along the axis of a straight motion: bands of the whole width (or height)
// at positions counted from the side the motion starts from.
struct Axis {
  Axis(const EffectLook& look, QSize frame)
      : size(frame),
        vertical(look.heading.dy != 0),
        backward(vertical ? look.heading.dy < 0 : look.heading.dx < 0),
        length(vertical ? frame.height() : frame.width()) {}

  QRectF Band(double start, double extent) const {
    if (backward) start = length - start - extent;
    return vertical ? QRectF(0, start, size.width(), extent) : QRectF(start, 0, extent, size.height());
  }
  QRectF Centred(double extent) const { return Band((length - extent) / 2, extent); }

  QSize size;
  bool vertical, backward;
  int length;
};

// Two halves of the new picture that slide in from both ends of the axis.
void DoubleSlide(const Axis& axis, const QImage& to, double p, std::vector<Layer>& layers) {
  Axis plain = axis;
  plain.backward = false;  // the halves are each other's mirror image
  const int half = axis.length / 2, rest = axis.length - half;
  layers.push_back(Placed(&to, plain.Band(-(1 - p) * half, half), Snap(plain.Band(0, half))));
  layers.push_back(Placed(&to, plain.Band(half + (1 - p) * rest, rest), Snap(plain.Band(half, rest))));
}

// Brightness of the roll's surface at `angle` (0 to pi from its near edge to its far edge): a
// highlight near the top, dark at both edges.
uint16_t RollLight(double angle) {
  const double lit = std::sin(angle) * (0.75 + 0.25 * std::cos(angle - 0.8));
  return uint16_t(256 * std::clamp(0.2 + 0.85 * lit, 0.0, 1.0));
}

// A run of along-axis positions [first, first + count) drawn from `source` with `shade`, as a
// layer across the whole frame; mirrored when the motion runs backward.
Layer AlongLayer(const Axis& axis, const QImage* image, int first, std::vector<int> source,
                 std::vector<uint16_t> shade) {
  const int count = int(source.size()), length = axis.length;
  if (axis.backward) {
    std::reverse(source.begin(), source.end());
    std::reverse(shade.begin(), shade.end());
    for (int& s : source) s = length - 1 - s;
  }
  const int start = axis.backward ? length - first - count : first;
  Layer layer;
  layer.image = image;
  if (axis.vertical) {
    layer.dst = QRect(0, start, axis.size.width(), count);
    layer.rows = std::move(source);
  } else {
    layer.dst = QRect(start, 0, count, axis.size.height());
    layer.rows.resize(size_t(axis.size.height()));
    for (int y = 0; y < axis.size.height(); ++y) layer.rows[size_t(y)] = y;
    layer.cols = std::move(source);
    layer.shadeRows = false;
  }
  layer.shade = std::move(shade);
  return layer;
}

// The new picture unrolled like a blind: flat behind the roll, wound round it in a band that
// narrows as the roll runs out, with the roll's shadow on the old picture ahead of it.
void Roll(const Axis& axis, const QImage& from, const QImage& to, double p, std::vector<Layer>& layers) {
  const int length = axis.length;
  const double edge = p * length, radius = (1 - p) * length / 10.0;
  const QRectF flat = axis.Band(0, edge);
  layers.push_back(Placed(&to, flat, Snap(flat)));

  const int first = int(std::lround(edge)), end = std::min(length, int(std::lround(edge + 2 * radius)));
  if (end <= first || radius <= 0) return;
  std::vector<int> source;
  std::vector<uint16_t> shade;
  for (int d = first; d < end; ++d) {
    // Going down the front of the roll, the picture's rows come round its curve.
    const double angle = std::acos(std::clamp(1 - (d + 0.5 - edge) / radius, -1.0, 1.0));
    source.push_back(std::min(length - 1, int(edge + radius * angle)));
    shade.push_back(RollLight(angle));
  }
  layers.push_back(AlongLayer(axis, &to, first, std::move(source), std::move(shade)));

  const int shadowEnd = std::min(length, end + int(std::lround(radius / 2)));
  source.clear();
  shade.clear();
  for (int d = end; d < shadowEnd; ++d) {
    source.push_back(d);
    shade.push_back(uint16_t(256 * (0.45 + 0.55 * (d + 0.5 - end) / (shadowEnd - end))));
  }
  if (!source.empty()) layers.push_back(AlongLayer(axis, &from, end, std::move(source), std::move(shade)));
}

// Brightness along a layer's axis: `level` at its outer end, darker by `dip` towards the end it
// shares with another face. Runs in the order of the layer's rows or columns on the frame.
void LightAlong(const Axis& axis, Layer& layer, double level, double dip, bool darkAtStart) {
  const int count = axis.vertical ? layer.dst.height() : layer.dst.width();
  if (count <= 0) return;
  layer.shade.resize(size_t(count));
  layer.shadeRows = axis.vertical;
  for (int i = 0; i < count; ++i) {
    double along = (i + 0.5) / count;          // 0 at the layer's top or left
    if (axis.backward) along = 1 - along;     // now 0 at the end the motion starts from
    const double toShared = darkAtStart ? 1 - along : along;
    layer.shade[size_t(i)] = uint16_t(std::lround(256 * level * (1 - dip * toShared)));
  }
}

// A cube turning the new picture in over the edge it comes from: the new face widens from
// that edge as the old one narrows towards the far edge, each lit by the angle it faces and
// darker towards the edge the two faces share. A cube turning about an upright axis also
// moves back a little in mid-turn, so that its top and bottom edges show against black.
void CubeTurn(const Axis& axis, const QImage& from, const QImage& to, double p, std::vector<Layer>& layers) {
  constexpr double kHalfPi = 1.5707963267948966;
  const double angle = p * kHalfPi, turningIn = std::sin(angle), turningAway = std::cos(angle);
  const double edge = axis.length * turningIn / (turningIn + turningAway);
  const double dip = 0.35 * std::sin(2 * angle);  // none when a face is flat to the viewer
  auto face = [&](const QImage& image, double start, double extent) {
    QRectF where = axis.Band(start, extent);
    if (!axis.vertical) {
      const double height = axis.size.height() * (1 - 0.25 * std::sin(2 * angle));
      where = QRectF(where.left(), (axis.size.height() - height) / 2, where.width(), height);
    }
    return Placed(&image, where, image.rect());
  };
  Layer in = face(to, 0, edge);
  LightAlong(axis, in, 0.3 + 0.7 * turningIn, dip, false);
  Layer away = face(from, edge, axis.length - edge);
  LightAlong(axis, away, 0.3 + 0.7 * turningAway, dip, true);
  layers.push_back(std::move(in));
  layers.push_back(std::move(away));
}

}  // namespace

const QImage* Motion::Base() const {
  switch (look.family) {
    case Family::ZoomOut: return &to;
    case Family::StretchThrough: return nullptr;
    case Family::Rotate: return look.heading.dx != 0 ? nullptr : &from;
    default: return &from;
  }
}

void Motion::LayOut(double p, std::vector<Layer>& layers) const {
  const QSize size = from.size();
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  const QRect all = from.rect();
  const QPointF travel(look.heading.dx * size.width(), look.heading.dy * size.height());
  const Axis axis(look, size);
  const double length = axis.length;
  switch (look.family) {
    case Family::Slide:
      layers.push_back(Placed(&to, whole.translated(-(1 - p) * travel), all));
      break;
    case Family::Push:
      layers.push_back(Placed(&from, whole.translated(p * travel), all));
      layers.push_back(Placed(&to, whole.translated((p - 1) * travel), all));
      break;
    case Family::DoubleSlide:
      DoubleSlide(axis, to, p, layers);
      break;
    case Family::Squash:  // the new picture comes in whole and squeezes the old one
      layers.push_back(Placed(&to, axis.Band(p * length - length, length), all));
      layers.push_back(Placed(&from, axis.Band(p * length, (1 - p) * length), all));
      break;
    case Family::Pull:  // the new picture drawn out from the edge
      layers.push_back(Placed(&to, axis.Band(0, p * length), all));
      break;
    case Family::Stretch:
      layers.push_back(Placed(&to, axis.Centred(p * length), all));
      break;
    case Family::StretchThrough:  // the old picture shrinks to a line, the new one grows from it
      if (p < 0.5) {
        layers.push_back(Placed(&from, axis.Centred((1 - 2 * p) * length), all));
      } else {
        layers.push_back(Placed(&to, axis.Centred((2 * p - 1) * length), all));
      }
      break;
    case Family::ZoomIn:
      layers.push_back(Placed(&to, QRectF(whole.center() * (1 - p), whole.size() * p), all));
      break;
    case Family::ZoomOut:
      layers.push_back(Placed(&from, QRectF(whole.center() * p, whole.size() * (1 - p)), all));
      break;
    case Family::Roll:
      Roll(axis, from, to, p, layers);
      break;
    case Family::Rotate:
      CubeTurn(axis, from, to, p, layers);
      break;
    default:
      layers.push_back(Placed(&to, whole, all));
      break;
  }
}

}  // namespace vp::controls::transitions
