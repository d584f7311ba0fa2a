#include "StepRun.h"

#include <algorithm>
#include <cmath>

#include "PixelOps.h"
#include "RowBands.h"

namespace vp::controls::transitions {
namespace {

// `picture` (of the frame's size, or nullptr for black) over the whole of `frame`.
void PaintWhole(const QImage* picture, QImage& frame) {
  const int width = frame.width();
  const Store store = StoreFor(frame);
  PaintInBands(frame.rect(), [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      if (picture) {
        PutPixels(Row(frame, y), Row(*picture, y), width, store);
      } else {
        PutBlack(Row(frame, y), width, store);
      }
    }
  });
}

}  // namespace

StepRun::StepRun(const QImage& from, const QImage& to, int steps)
    : from_(from), to_(to), steps_(std::max(steps, 1)) {}

int StepRun::StepAt(double t) const {
  if (!(t < 1.0)) return steps_;  // also a NaN progress: finish rather than stall
  if (t <= 0.0) return 0;
  return std::min(steps_ - 1, int(std::floor(t * steps_)));
}

QRegion StepRun::Render(double t, QImage& frame) {
  if (from_.isNull()) return {};
  QRect restarted;
  const int target = StepAt(t);
  if (frame.size() != from_.size() || frame.format() != from_.format()) {
    frame = from_.copy();
    drawn_ = 0;
    restarted = Area();
  } else if (target < drawn_) {
    PaintWhole(&from_, frame);
    drawn_ = 0;
    restarted = Area();
  }
  if (target == drawn_) return restarted;
  // One detach here (if the caller still shares the frame with the old picture), not one per
  // row; a caller that cares for its first frame's time gives a frame of its own.
  frame.bits();
  const QRegion changed = Advance(drawn_, target, frame);
  drawn_ = target;
  return changed | restarted;
}

CutRun::CutRun(const QImage& from, const QImage& to, bool toBlack)
    : StepRun(from, to, 1), toBlack_(toBlack) {}

QRegion CutRun::Advance(int, int target, QImage& frame) {
  if (target < Steps()) return {};
  PaintWhole(toBlack_ ? nullptr : &To(), frame);
  return Area();
}

}  // namespace vp::controls::transitions
