/*
 * Records the wanted saver state, then applies it to the X server and the idle inhibit.
 */
#include "ScreenSaverSwitch.h"

#include "IdleInhibit.h"
#include "X11Display.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace vp::platform {
namespace {
bool gActive = true;
}

void SetSaverActive(bool on) {
  gActive = on;
  if (auto* d = static_cast<Display*>(x11::Connection())) {
    int event, error;
    if (XScreenSaverQueryExtension(d, &event, &error)) XScreenSaverSuspend(d, on ? False : True);
    // Xlib queues requests; the flush sends the suspension now.
    XFlush(d);
  }
  SetIdleInhibited(!on);
}

bool SaverActive() { return gActive; }

}  // namespace vp::platform
