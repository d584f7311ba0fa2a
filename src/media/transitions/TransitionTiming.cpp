// How long a transition lasts: the one place where the timing is calibrated.
//
// A run is a number of steps, each a fixed time:
//   side        = (width + height) / 2 of the area, in pixels
//   step size   = 3 * grain^0.4 pixels          (grain below 1 counts as 1)
//   steps       = round(side / step size), 1 to 10000
//   step time   = 2.8 ms * sqrt(1 + speed)      (speed limited to 0..255)
//   seconds     = steps * step time
// So a larger area takes more steps ("speed of effect will vary according to size of display
// area"), a coarser grain fewer and bigger ones, and a larger speed value slower steps.
//
// Calibration on 1920x1080 (side 1500): the catalogue's speed/grain pairs run from
// "Zoom Out1" normal (speed 1, grain 24: 140 steps, 0.55 s) and "Drip" normal (0, 8: 218 steps,
// 0.61 s) up to "2 Pass Implode" super fine (5, 1: 500 steps, 3.43 s); the usual wipe, normal
// (10, 8) lasts 2.0 s and super fine (2, 1) 2.4 s. The grain enters by its 0.4th power and the
// speed by its square root because the catalogue pairs grains of 1 to 24 with speeds of 0 to 18:
// plain proportion would stretch those pairs over a factor of about 100, far outside 0.4 to 4 s.
// The random speed factors stay visible: a speed of 1 becomes 11 (2.4x slower) or 21 (3.3x),
// and the slowest value, 255, is 16x the fastest step (the "Slow" grow blind: 6.8 s). The
// player's block dissolve (effect 36, grain 16, speed 30) takes 2.6 s.
#include <algorithm>
#include <cmath>

#include "EffectTable.h"
#include "Transition.h"

namespace vp::controls {
namespace {

constexpr double kPixelsPerGrainStep = 3.0;
constexpr double kGrainExponent = 0.4;
constexpr double kFastestStepSeconds = 0.0028;
constexpr int kMostSteps = 10000;
constexpr int kSlowestSpeed = 255;

double StepSeconds(int speed) {
  return kFastestStepSeconds * std::sqrt(1.0 + std::clamp(speed, 0, kSlowestSpeed));
}

bool DrawsAtOnce(int effect) {
  const auto* row = transitions::FindEffect(effect);
  return !row || row->look.family == transitions::Family::Cut ||
         row->look.family == transitions::Family::Blank;
}

}  // namespace

int TransitionSteps(int grain, QSize area) {
  if (area.isEmpty()) return 1;
  const double side = (area.width() + area.height()) / 2.0;
  const double stepPixels = kPixelsPerGrainStep * std::pow(std::max(grain, 1), kGrainExponent);
  return std::clamp(int(std::lround(side / stepPixels)), 1, kMostSteps);
}

double TransitionSeconds(int effect, int speed, int grain, QSize area) {
  if (DrawsAtOnce(effect)) return 0.0;
  return TransitionSteps(grain, area) * StepSeconds(speed);
}

}  // namespace vp::controls
