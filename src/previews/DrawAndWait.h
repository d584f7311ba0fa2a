#pragma once
#include <functional>

namespace vp::previews {

// Runs `draw` (showing or refreshing an image control) with DrawingBusy set, as a window that
// shows a picture waits for its drawing. The image control runs its transition to the end and
// raises Notify before the call that started it returns, so the wait is over when `draw`
// returns; DrawingBusy is clear afterwards even when the control had nothing to draw (no
// picture, or a transition of it already running further up the stack) and raised no Notify.
void DrawAndWait(const std::function<void()>& draw);

}  // namespace vp::previews
