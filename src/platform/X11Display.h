#pragma once
#include <QString>
#include <QSize>
#include <QRect>
#include <cstdint>
#include <vector>

// Thin access to the X server for the few services that Qt does not offer.
// Every function is harmless without a display (it then reports "no window").
namespace vp::platform::x11 {

using WindowId = unsigned long;

// True when an X server could be reached through $DISPLAY and the windows are X11 windows
// (never for a native Wayland client).
bool Available();
// The shared connection (a Display*), or nullptr.
void* Connection();

bool WindowExists(WindowId window);
// Size of the window's client area in pixels (0x0 when it is no window).
QSize ClientSize(WindowId window);
// Makes `child` a child of `parent` at (0, 0).
bool Reparent(WindowId child, WindowId parent);
// Title of a window (_NET_WM_NAME, else WM_NAME).
QString WindowTitle(WindowId window);
// True when some top-level window (or a client inside a window-manager frame) has exactly `title`.
bool TopLevelWithTitleExists(const QString& title);
// The heads of the X screen as Xinerama reports them, in the server's order; empty when
// Xinerama is not active or there is no display.
std::vector<QRect> XineramaHeads();
// Flushes pending requests.
void Flush();

}  // namespace vp::platform::x11
