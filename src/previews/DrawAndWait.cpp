/*
 * Brackets a synchronous draw callback with the hub's shared DrawingBusy flag.
 */
#include "DrawAndWait.h"

#include "forms/HubFlags.h"

namespace vp::previews {

void DrawAndWait(const std::function<void()>& draw) {
  forms::Hub().DrawingBusy = true;
  draw();
  forms::Hub().DrawingBusy = false;
}

}  // namespace vp::previews
