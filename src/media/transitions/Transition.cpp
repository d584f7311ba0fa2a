// Makes the run of an effect from its row of the effect table.
#include "Transition.h"

#include "EffectTable.h"
#include "LayerRun.h"
#include "RevealRun.h"
#include "StepRun.h"

namespace vp::controls {

using namespace transitions;

namespace {

// Spans keep coordinates in 16 bits; a larger area simply cuts over.
constexpr int kLargestSide = 65535;

// Runs copy rows from picture to frame as they stand, so both pictures need this one format; an
// image already in it comes back sharing its pixels, unconverted.
QImage Premultiplied(const QImage& image) {
  return image.format() == QImage::Format_ARGB32_Premultiplied
             ? image
             : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

std::unique_ptr<TransitionRun> CreateTransition(int effect, int grain, const QImage& from,
                                                const QImage& to, uint32_t seed, double pixelRatio) {
  const QImage old = Premultiplied(from);
  QImage next = Premultiplied(to);
  // The old picture sets the frame size; a smaller new one would have its rows read past their
  // end.
  if (next.size() != old.size()) next = next.scaled(old.size());
  const EffectRow* row = FindEffect(effect);
  const EffectLook look = row ? row->look : EffectLook{};
  const QSize area = old.size();
  // At ratio 2, 3840x2160 counts as 1920x1080, so grain 8 gives 218 steps instead of 435.
  const int steps = TransitionSteps(grain, pixelRatio > 1.0 ? (QSizeF(area) / pixelRatio).toSize() : area);
  const bool tooLarge = area.width() > kLargestSide || area.height() > kLargestSide;

  // Tested before the size limit, so a blank still ends in black on an area too large for spans.
  if (look.family == Family::Blank) return std::make_unique<CutRun>(old, next, true);
  if (look.family == Family::Cut || tooLarge || area.isEmpty()) return std::make_unique<CutRun>(old, next, false);
  if (IsReveal(look.family)) {
    return std::make_unique<RevealRun>(old, next, steps, PlanReveal(look, area, steps, seed));
  }
  return std::make_unique<LayerRun>(look, old, next, steps);
}

}  // namespace vp::controls
