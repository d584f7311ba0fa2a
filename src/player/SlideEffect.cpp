/*
 * Settles the effect, grain and speed of one slide's transition.
 */
#include "SlideEffect.h"

#include "showdata/EffectCatalogue.h"

namespace vp::player {

SlideEffect ChooseSlideEffect(bool randomShow, int slideEffect, int slideSpeed, int grainMode,
                              int speedAdjuster) {
  SlideEffect e;
  e.PickedAtRandom = randomShow || slideEffect == showdata::RandomEffectRow;
  e.Effect = e.PickedAtRandom ? showdata::PickRandomEffect() : slideEffect;
  // The effect number must be final by now: the grain and a random speed are both looked up by it.
  e.Grain = showdata::EffectAt(e.Effect).Grain(grainMode);
  e.Speed = e.PickedAtRandom ? showdata::RandomEffectSpeed(e.Effect, grainMode, speedAdjuster) : slideSpeed;
  return e;
}

}  // namespace vp::player
