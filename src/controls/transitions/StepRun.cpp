#include "StepRun.h"

#include <algorithm>
#include <cmath>

#include "PixelOps.h"
#include "RowBands.h"

namespace vp::controls::transitions {

StepRun::StepRun(const QImage& from, const QImage& to, int steps)
    : from_(from), to_(to), canvas_(from.copy()), steps_(std::max(steps, 1)) {}

int StepRun::StepAt(double t) const {
  if (!(t < 1.0)) return steps_;  // also a NaN progress: finish rather than stall
  if (t <= 0.0) return 0;
  return std::min(steps_ - 1, int(std::floor(t * steps_)));
}

QRect StepRun::Render(double t, QImage& frame) {
  if (from_.isNull()) return {};
  QRect restarted;
  const int target = StepAt(t);
  if (frame.size() != from_.size() || frame.format() != from_.format()) {
    frame = from_.copy();
    drawn_ = 0;
    restarted = Area();
  } else if (target < drawn_) {
    PaintInBands(Area(), [&](int first, int end) {
      for (int y = first; y < end; ++y) CopyPixels(Row(frame, y), Row(from_, y), from_.width());
    });
    drawn_ = 0;
    restarted = Area();
  }
  if (target == drawn_) return restarted;
  if (drawn_ == 0 && !frame.isDetached() && !canvas_.isNull()) {
    // The frame still shares the old picture's pixels: draw on the copy made with the run
    // instead of paying for that copy in the first frame.
    frame = std::move(canvas_);
  }
  canvas_ = QImage();
  frame.bits();  // one detach here (if the caller still shares the frame), not one per row
  const QRect changed = Advance(drawn_, target, frame);
  drawn_ = target;
  return changed | restarted;
}

CutRun::CutRun(const QImage& from, const QImage& to, bool toBlack)
    : StepRun(from, to, 1), toBlack_(toBlack) {}

QRect CutRun::Advance(int, int target, QImage& frame) {
  if (target < Steps()) return {};
  const int width = frame.width();
  PaintInBands(Area(), [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      if (toBlack_) {
        FillBlack(Row(frame, y), width);
      } else {
        CopyPixels(Row(frame, y), Row(To(), y), width);
      }
    }
  });
  return Area();
}

}  // namespace vp::controls::transitions
