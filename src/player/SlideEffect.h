#pragma once

namespace vp::player {

// The transition a picture arrives with.
struct SlideEffect {
  int Effect = 0;
  int Grain = 1;
  int Speed = 0;
  bool PickedAtRandom = false;
};

// A random show, and a custom slide whose effect is "Random Effect", draw an enabled effect and
// give it the random speed; any other custom slide keeps its own effect and speed. The grain is
// the catalogue's in the granularity mode.
SlideEffect ChooseSlideEffect(bool randomShow, int slideEffect, int slideSpeed, int grainMode,
                              int speedAdjuster);

}  // namespace vp::player
