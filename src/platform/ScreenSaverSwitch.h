#pragma once

namespace vp::platform {

// Switches the display's own screen saver on or off for this program's lifetime
// (X11 screen-saver suspension), and takes or releases the desktop's idle inhibit with it.
// Harmless without a display or a session bus.
void SetSaverActive(bool on);
// What the last SetSaverActive asked for (true at start).
bool SaverActive();

}  // namespace vp::platform
