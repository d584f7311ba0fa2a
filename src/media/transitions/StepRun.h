#pragma once
#include <QImage>

#include "Transition.h"

namespace vp::controls::transitions {

// What every family shares: progress becomes a whole number of steps, a frame is only drawn
// when that number changes, and a frame that does not hold this run's last drawing (another
// size, or progress going back) starts again from the old picture. A frame that still shares
// the old picture's pixels is copied in the first call that draws.
class StepRun : public TransitionRun {
 public:
  StepRun(const QImage& from, const QImage& to, int steps);
  QRegion Render(double t, QImage& frame) final;

 protected:
  // Moves `frame` on from showing `done` steps to showing `target` steps (done < target;
  // done 0 means the frame holds the old picture). Returns what changed.
  virtual QRegion Advance(int done, int target, QImage& frame) = 0;

  const QImage& From() const { return from_; }
  const QImage& To() const { return to_; }
  QRect Area() const { return from_.rect(); }
  int Steps() const { return steps_; }
  double Progress(int step) const { return double(step) / steps_; }

 private:
  int StepAt(double t) const;

  QImage from_;
  QImage to_;
  int steps_;
  int drawn_ = 0;
};

// The new picture (or, for the blank effect, black) at the end, nothing before.
class CutRun : public StepRun {
 public:
  CutRun(const QImage& from, const QImage& to, bool toBlack);

 protected:
  QRegion Advance(int done, int target, QImage& frame) override;

 private:
  bool toBlack_;
};

}  // namespace vp::controls::transitions
