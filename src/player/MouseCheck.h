#pragma once

#include "PlayerState.h"

namespace vp::player {

// A mouse movement further than this (in twips, either direction) between two successive
// events ends the show; a slow drift never does.
inline constexpr double kMouseJumpTwips = 1200;

enum class MouseVerdict {
  Ignored,   // presentation mode: the mouse never ends the show
  First,     // the first movement sets the origin
  Continue,  // a small step; the origin follows the mouse
  Jump,      // a jump: the show is to end
};

// Judges one movement to (x, y) twips against `origin` and moves the origin as the handlers do
// (a jump over the picture also moves it; `followOnJump`).
MouseVerdict CheckMouseMove(MouseOrigin& origin, double x, double y, bool presentationMode,
                            bool followOnJump);

}  // namespace vp::player
