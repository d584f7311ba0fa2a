#pragma once

namespace vp::platform {

// Switches the display's own screen saver on or off for this program's lifetime
// (X11 screen-saver suspension). Harmless without a display.
void SetSaverActive(bool on);
// What the last SetSaverActive asked for (true at start).
bool SaverActive();

}  // namespace vp::platform
