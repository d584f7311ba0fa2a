/*
 * Serves window queries, reparenting and head lists over one Xlib connection, which the first call
 * opens and later calls share. Each function fetches it through Dpy() and gives an empty or false
 * result when there is none. Title search builds on WindowTitle, which reads properties through
 * PropertyText.
 */
#include "X11Display.h"

#include "WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>

#include <functional>
#include <mutex>

namespace vp::platform::x11 {
namespace {

Display* gDisplay = nullptr;
bool gTried = false;
std::mutex gMutex;

// A vanished window must not end the program: X errors are ignored.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Display* Dpy() {
  std::lock_guard lock(gMutex);
  // One attempt per process: a failed opening or a Wayland answer is kept, so DISPLAY and the Qt
  // platform must be settled before the first call.
  if (!gTried) {
    gTried = true;
    // A native Wayland client leaves Xwayland alone: nothing it would find there is its own.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && !OnWayland()) {
      gDisplay = XOpenDisplay(nullptr);
      // Xlib has one error handler for the whole process, so this also covers its other
      // connections.
      if (gDisplay) XSetErrorHandler(IgnoreErrors);
    }
  }
  return gDisplay;
}

QString PropertyText(Display* d, Window w, Atom property, Atom type) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  QString result;
  // The length counts 32-bit units: 1024 reads at most 4096 bytes. A missing property, or one of
  // another type, gives empty text.
  if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (format == 8) result = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    XFree(data);
  }
  return result;
}


}  // namespace

bool Available() { return Dpy() != nullptr; }

std::vector<QRect> XineramaHeads() {
  std::vector<QRect> heads;
  Display* d = Dpy();
  if (!d || !XineramaIsActive(d)) return heads;
  int count = 0;
  XineramaScreenInfo* info = XineramaQueryScreens(d, &count);
  for (int i = 0; i < count; ++i) heads.emplace_back(info[i].x_org, info[i].y_org, info[i].width, info[i].height);
  if (info) XFree(info);
  return heads;
}
void* Connection() { return Dpy(); }

bool WindowExists(WindowId window) {
  Display* d = Dpy();
  if (!d || window == 0) return false;
  XWindowAttributes attrs;
  return XGetWindowAttributes(d, window, &attrs) != 0;
}

QSize ClientSize(WindowId window) {
  Display* d = Dpy();
  if (!d || window == 0) return {0, 0};
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, window, &attrs)) return {0, 0};
  return {attrs.width, attrs.height};
}

bool Reparent(WindowId child, WindowId parent) {
  Display* d = Dpy();
  if (!d || child == 0 || parent == 0) return false;
  XReparentWindow(d, child, parent, 0, 0);
  // Xlib only queues the request until a flush; true means it was sent, not that the server
  // accepted it.
  XFlush(d);
  return true;
}

QString WindowTitle(WindowId window) {
  Display* d = Dpy();
  if (!d || window == 0) return {};
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  QString t = PropertyText(d, window, netName, utf8);
  if (t.isEmpty()) t = PropertyText(d, window, XA_WM_NAME, AnyPropertyType);
  return t;
}

bool TopLevelWithTitleExists(const QString& title) {
  Display* d = Dpy();
  if (!d) return false;
  // Top-level windows are the root's children; under a window manager the client sits one or
  // two levels inside its frame, so look that deep.
  std::function<bool(Window, int)> search = [&](Window w, int depth) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i) {
      // An empty `title` matches any window without a title, including one that vanished during
      // the search.
      found = WindowTitle(children[i]) == title || (depth > 0 && search(children[i], depth - 1));
    }
    if (children) XFree(children);
    return found;
  };
  // Depth 2 compares three levels: the root's children, their children and their grandchildren.
  return search(DefaultRootWindow(d), 2);
}

void Flush() {
  if (Display* d = Dpy()) XFlush(d);
}

}  // namespace vp::platform::x11
