#include "LayerRun.h"

#include <algorithm>
#include <array>

#include "PixelOps.h"
#include "RowBands.h"

namespace vp::controls::transitions {
namespace {

void PaintLayerSpan(const Layer& layer, uint32_t* out, int y, int x0, int x1) {
  const int n = x1 - x0;
  uint32_t* to = out + x0;
  const int row = y - layer.dst.top(), column = x0 - layer.dst.left();
  if (!layer.image) {
    FillBlack(to, n);
    return;
  }
  const uint32_t* source = Row(*layer.image, layer.rows[size_t(row)]);
  const bool shaded = !layer.shade.empty();
  const uint16_t* perColumn = shaded && !layer.shadeRows ? layer.shade.data() + column : nullptr;
  const uint32_t level = shaded && layer.shadeRows ? layer.shade[size_t(row)] : 256;
  if (!layer.cols.empty()) {
    GatherShadedPixels(to, source, layer.cols.data() + column, n, layer.image->width(), level, perColumn);
  } else if (perColumn) {
    CopyPixels(to, source + layer.colStart + column, n);
    ShadePixels(to, n, perColumn);
  } else {
    CopyShadedPixels(to, source + layer.colStart + column, n, level);
  }
}

// Insertion sort of the few covers of a row by where they start.
void SortByStart(LayerRun::Cover* covers, int count) {
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && covers[j].x0 < covers[j - 1].x0; --j) std::swap(covers[j], covers[j - 1]);
  }
}

// Whether a family shows a picture narrower than it is.
bool ShrinksAcross(const EffectLook& look) {
  switch (look.family) {
    case Family::ZoomIn:
    case Family::ZoomOut:
      return true;
    case Family::Squash:
    case Family::Pull:
    case Family::Stretch:
    case Family::StretchThrough:
    case Family::Rotate:
      return look.heading.dx != 0;
    default:
      return false;
  }
}

// Halves of `image`'s width, then halves of that, down to a few pixels: every other column.
std::vector<QImage> NarrowCopies(const QImage& image) {
  std::vector<QImage> copies;
  const QImage* last = &image;
  for (int level = 0; level < 6 && last->width() >= 8; ++level) {
    QImage half(last->width() / 2, last->height(), last->format());
    const int width = half.width();
    for (int y = 0; y < half.height(); ++y) {
      const uint32_t* in = Row(*last, y);
      uint32_t* out = Row(half, y);
      for (int x = 0; x < width; ++x) out[x] = in[2 * x];
    }
    copies.push_back(std::move(half));
    last = &copies.back();
  }
  return copies;
}

}  // namespace

LayerRun::LayerRun(const EffectLook& look, const QImage& from, const QImage& to, int steps)
    : StepRun(from, to, steps), look_(look) {
  if (ShrinksAcross(look)) {
    narrowFrom_ = NarrowCopies(From());
    narrowTo_ = NarrowCopies(To());
  }
}

void LayerRun::UseNarrowCopies(Layer& layer) const {
  if (layer.cols.empty()) return;
  const std::vector<QImage>* copies = layer.image == &From() ? &narrowFrom_ : layer.image == &To() ? &narrowTo_ : nullptr;
  if (!copies || copies->empty()) return;
  // Source columns per frame column; from the copy of 1/2^level the width, that is below 2.
  const double across = double(layer.cols.back() - layer.cols.front() + 1) / double(layer.cols.size());
  int level = 0;
  while (level < int(copies->size()) && across >= double(2 << level)) ++level;
  if (level == 0) return;
  layer.image = &(*copies)[size_t(level - 1)];
  const int last = layer.image->width() - 1;
  for (int& c : layer.cols) c = std::min(c >> level, last);
}

QRect LayerRun::Advance(int done, int target, QImage& frame) {
  layers_.clear();
  Motion{look_, From(), To()}.LayOut(Progress(target), layers_);
  Q_ASSERT(layers_.size() <= size_t(kMostLayers));
  for (auto& layer : layers_) UseNarrowCopies(layer);
  // Only what the layers cover now or covered before changes (pictures sliding in from both
  // sides leave the middle alone); the first frame also replaces whatever of the old picture a
  // base of another picture shows.
  QRegion now;
  for (const auto& layer : layers_) now += layer.dst & Area();
  const bool baseIsOld = Motion{look_, From(), To()}.Base() == &From();
  const QRegion dirty = done == 0 && !baseIsOld ? QRegion(Area()) : now + lastCovered_;
  lastCovered_ = now;
  for (const QRect& part : dirty) Paint(part, frame);
  return dirty.boundingRect();
}

void LayerRun::PaintBase(uint32_t* out, int y, int x0, int x1) const {
  if (const QImage* base = Motion{look_, From(), To()}.Base()) {
    CopyPixels(out + x0, Row(*base, y) + x0, x1 - x0);
  } else {
    FillBlack(out + x0, x1 - x0);
  }
}

// Asks for the source pixels a scaled layer reads at frame row y: such rows are too short for
// the processor to notice the stream by itself before the row is done.
void PrefetchScaledRow(const Layer& layer, int y) {
  if (!layer.image || layer.cols.empty() || y < layer.dst.top() || y > layer.dst.bottom()) return;
  const auto* source = reinterpret_cast<const char*>(Row(*layer.image, layer.rows[size_t(y - layer.dst.top())]));
  const char* end = source + size_t(layer.cols.back() + 1) * sizeof(uint32_t);
  for (const char* at = source + size_t(layer.cols.front()) * sizeof(uint32_t); at < end; at += 64) __builtin_prefetch(at);
}

void LayerRun::Paint(const QRect& dirty, QImage& frame) {
  PaintInBands(dirty, [&](int first, int end) { PaintRows(dirty.left(), dirty.right() + 1, first, end, frame); });
}

void LayerRun::PaintRows(int left, int right, int first, int end, QImage& frame) const {
  constexpr int kPrefetchRows = 2;
  std::array<Cover, kMostLayers> covers, byStart;
  for (int y = first; y < end; ++y) {
    for (const auto& layer : layers_) PrefetchScaledRow(layer, y + kPrefetchRows);
    int count = 0;
    for (const auto& layer : layers_) {
      if (y < layer.dst.top() || y > layer.dst.bottom()) continue;
      const int x0 = std::max(left, layer.dst.left()), x1 = std::min(right, layer.dst.right() + 1);
      if (x0 < x1) covers[size_t(count++)] = {x0, x1, &layer};
    }
    uint32_t* out = Row(frame, y);
    // The base only where no layer will paint.
    byStart = covers;
    SortByStart(byStart.data(), count);
    int x = left;
    for (int i = 0; i < count; ++i) {
      if (byStart[size_t(i)].x0 > x) PaintBase(out, y, x, byStart[size_t(i)].x0);
      x = std::max(x, byStart[size_t(i)].x1);
    }
    if (x < right) PaintBase(out, y, x, right);
    for (int i = 0; i < count; ++i) PaintLayerSpan(*covers[size_t(i)].layer, out, y, covers[size_t(i)].x0, covers[size_t(i)].x1);
  }
}

}  // namespace vp::controls::transitions
