/*
 * Measures each movement against the caller's stored origin, which the first event only fills in.
 */
#include "MouseCheck.h"

#include <cmath>

namespace vp::player {

MouseVerdict CheckMouseMove(MouseOrigin& origin, double x, double y, bool presentationMode,
                            bool followOnJump) {
  if (presentationMode) return MouseVerdict::Ignored;
  if (!origin.IsSet()) {
    origin.X = x;
    origin.Y = y;
    return MouseVerdict::First;
  }
  const bool jump = std::abs(x - origin.X) > kMouseJumpTwips || std::abs(y - origin.Y) > kMouseJumpTwips;
  // After a jump without followOnJump the old origin stays, so the next event is measured from
  // there.
  if (!jump || followOnJump) {
    origin.X = x;
    origin.Y = y;
  }
  return jump ? MouseVerdict::Jump : MouseVerdict::Continue;
}

}  // namespace vp::player
