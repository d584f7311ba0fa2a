#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

#include "EffectTable.h"
#include "StepRun.h"

namespace vp::controls::transitions {

// Where a reveal shape sees a pixel: its own coordinates run forward along the effect's
// heading (a) and across it (b), within one tile of `width` x `height` pixels.
struct ShapeSpace {
  float width = 1;
  float height = 1;
  int shortSide = 1;  // of the whole area, for sizes of lines and cells in pixels
  uint32_t seed = 0;
};

// A run of pixels of one row (or, in a plan of columns, one column) that turn to the new
// picture at the same step (the step is where the span stands in its plan).
struct RevealSpan {
  uint16_t y, x, length;
};

// The whole run of a reveal effect, worked out when the run is made: its spans sorted by the
// step that reveals them, and the bounds of each step's spans.
struct RevealPlan {
  bool columns = false;  // spans run down columns: strips across the frame make fewer of them
  std::vector<RevealSpan> spans;
  std::vector<uint32_t> firstOfStep;  // spans of step s: [firstOfStep[s], firstOfStep[s + 1])
  std::vector<QRect> boundsOfStep;
};

// Builds the plan of a reveal look on `area` in `steps` steps.
RevealPlan PlanReveal(const EffectLook& look, QSize area, int steps, uint32_t seed);

// Reveal effects draw only what turned new since the last frame: the new picture's spans of
// the steps in between.
class RevealRun : public StepRun {
 public:
  RevealRun(const QImage& from, const QImage& to, int steps, RevealPlan plan);

 protected:
  QRegion Advance(int done, int target, QImage& frame) override;

 private:
  // What steps (done, target] turned new.
  QRegion Changed(int done, int target) const;

  RevealPlan plan_;
};

}  // namespace vp::controls::transitions
