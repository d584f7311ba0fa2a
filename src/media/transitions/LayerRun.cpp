#include "LayerRun.h"

#include <algorithm>
#include <array>

#include "PixelOps.h"
#include "RowBands.h"

namespace vp::controls::transitions {
namespace {

// Columns [x0, x1) of frame row y from `layer`, written from `to` on.
void PaintLayerSpan(const Layer& layer, uint32_t* to, int y, int x0, int x1, Store store) {
  const int n = x1 - x0;
  const int row = y - layer.dst.top(), column = x0 - layer.dst.left();
  if (!layer.image) {
    PutBlack(to, n, store);
    return;
  }
  const uint32_t* source = Row(*layer.image, layer.rows[size_t(row)]);
  const bool shaded = !layer.shade.empty();
  const uint16_t* perColumn = shaded && !layer.shadeRows ? layer.shade.data() + column : nullptr;
  const uint32_t level = shaded && layer.shadeRows ? layer.shade[size_t(row)] : 256;
  if (!layer.cols.empty()) {
    GatherShadedPixels(to, source, layer.cols.data() + column, n, layer.image->width(), level, perColumn, store);
  } else {
    CopyShadedPixels(to, source + layer.colStart + column, n, level, perColumn, store);
  }
}

// Splits columns [left, right) of a row into the pieces that each show one thing: the last of
// `covers` (in painting order) that reaches over a piece, or the base (no layer) where none
// does. Every pixel is then written once. Returns the number of pieces.
int VisiblePieces(const LayerRun::Cover* covers, int count, int left, int right, LayerRun::Cover* pieces) {
  std::array<int, 2 * LayerRun::kMostLayers + 2> edges;
  int edgeCount = 0;
  edges[size_t(edgeCount++)] = left;
  edges[size_t(edgeCount++)] = right;
  for (int i = 0; i < count; ++i) {
    edges[size_t(edgeCount++)] = covers[i].x0;
    edges[size_t(edgeCount++)] = covers[i].x1;
  }
  std::sort(edges.begin(), edges.begin() + edgeCount);
  edgeCount = int(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
  int made = 0;
  for (int e = 0; e + 1 < edgeCount; ++e) {
    const int x0 = edges[size_t(e)], x1 = edges[size_t(e) + 1];
    const Layer* shown = nullptr;
    for (int i = count - 1; i >= 0 && !shown; --i) {
      if (covers[i].x0 <= x0 && covers[i].x1 >= x1) shown = covers[i].layer;
    }
    if (made > 0 && pieces[made - 1].layer == shown) {
      pieces[made - 1].x1 = x1;
    } else {
      pieces[made++] = {x0, x1, shown};
    }
  }
  return made;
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

// Whether every pixel of `image` is opaque black; a picture usually shows otherwise at once.
bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const uint32_t* row = Row(image, y);
    for (int x = 0; x < image.width(); ++x)
      if (row[x] != 0xFF000000u) return false;
  }
  return true;
}

}  // namespace

LayerRun::LayerRun(const EffectLook& look, const QImage& from, const QImage& to, int steps)
    : StepRun(from, to, steps), look_(look) {
  if (ShrinksAcross(look)) {
    fromBlack_ = AllBlack(From());
    toBlack_ = AllBlack(To());
    if (!fromBlack_) narrowFrom_ = NarrowCopies(From());
    if (!toBlack_) narrowTo_ = NarrowCopies(To());
  }
}

void LayerRun::UseNarrowCopies(Layer& layer) const {
  if (layer.cols.empty()) return;
  if ((fromBlack_ && layer.image == &From()) || (toBlack_ && layer.image == &To())) {
    layer.image = nullptr;  // black at any width
    return;
  }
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

namespace {

// Whether `layer` shows its picture at the picture's own place, as it is (black is black
// wherever it shows).
bool ShowsInPlace(const Layer& layer) {
  if (!layer.image) return true;
  if (!layer.cols.empty() || layer.colStart != layer.dst.left()) return false;
  if (std::any_of(layer.shade.begin(), layer.shade.end(), [](uint16_t level) { return level != 256; })) return false;
  for (size_t i = 0; i < layer.rows.size(); ++i) {
    if (layer.rows[i] != layer.dst.top() + int(i)) return false;
  }
  return true;
}

void AddInPlace(std::vector<LayerRun::InPlace>& shown, const QImage* image, const QRegion& where) {
  if (where.isEmpty()) return;
  for (auto& s : shown) {
    if (s.image == image) {
      s.where += where;
      return;
    }
  }
  shown.push_back({image, where});
}

}  // namespace

std::vector<LayerRun::InPlace> LayerRun::ShownInPlace() const {
  std::vector<InPlace> shown;
  QRegion above;  // what layers painted later cover
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    const QRect on = layer->dst & Area();
    if (ShowsInPlace(*layer)) AddInPlace(shown, layer->image, QRegion(on) - above);
    above += on;
  }
  AddInPlace(shown, Motion{look_, From(), To()}.Base(), QRegion(Area()) - above);
  return shown;
}

QRegion LayerRun::Advance(int done, int target, QImage& frame) {
  layers_.clear();
  Motion{look_, From(), To()}.LayOut(Progress(target), layers_);
  Q_ASSERT(layers_.size() <= size_t(kMostLayers));
  for (auto& layer : layers_) UseNarrowCopies(layer);
  // What shows a picture at its own place in this frame as in the last one stays as it is:
  // the base where no layer was or is, the part of a blind already unrolled. Everything else
  // is drawn again. Before the first frame the frame holds the old picture.
  std::vector<InPlace> now = ShownInPlace();
  const std::vector<InPlace> before = done == 0 ? std::vector<InPlace>{{&From(), QRegion(Area())}} : shownBefore_;
  QRegion same;
  for (const auto& n : now) {
    for (const auto& b : before) {
      if (n.image == b.image) same += n.where & b.where;
    }
  }
  const QRegion dirty = QRegion(Area()) - same;
  shownBefore_ = std::move(now);
  for (const QRect& part : dirty) Paint(part, frame);
  return dirty;
}

void LayerRun::PaintBase(uint32_t* to, int y, int x0, int x1, Store store) const {
  if (const QImage* base = Motion{look_, From(), To()}.Base()) {
    PutPixels(to, Row(*base, y) + x0, x1 - x0, store);
  } else {
    PutBlack(to, x1 - x0, store);
  }
}

void LayerRun::Paint(const QRect& dirty, QImage& frame) {
  const Store store = StoreFor(frame);
  PaintInBands(dirty, [&](int first, int end) { PaintRows(dirty.left(), dirty.right() + 1, first, end, frame, store); });
}

void LayerRun::PaintRows(int left, int right, int first, int end, QImage& frame, Store store) const {
  std::array<Cover, kMostLayers> covers;
  std::array<Cover, 2 * kMostLayers + 1> pieces;
  for (int y = first; y < end; ++y) {
    int count = 0;
    for (const auto& layer : layers_) {
      if (y < layer.dst.top() || y > layer.dst.bottom()) continue;
      const int x0 = std::max(left, layer.dst.left()), x1 = std::min(right, layer.dst.right() + 1);
      if (x0 < x1) covers[size_t(count++)] = {x0, x1, &layer};
    }
    uint32_t* out = Row(frame, y);
    const int made = VisiblePieces(covers.data(), count, left, right, pieces.data());
    for (int i = 0; i < made; ++i) {
      const Cover& piece = pieces[size_t(i)];
      if (piece.layer) {
        PaintLayerSpan(*piece.layer, out + piece.x0, y, piece.x0, piece.x1, store);
      } else {
        PaintBase(out + piece.x0, y, piece.x0, piece.x1, store);
      }
    }
  }
}

}  // namespace vp::controls::transitions
