#pragma once

namespace vp::platform {

// True when this process's windows are native Wayland clients: the toolkit's platform once it
// runs, before that (and in programs without windows) the platform it would load. Under Wayland
// nothing of X11 is used for the windows, even where an Xwayland server is reachable as well:
// its windows, screen saver and heads are not those the user sees.
bool OnWayland();

}  // namespace vp::platform
