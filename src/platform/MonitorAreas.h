#pragma once
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace vp::platform {

// Where the show and the windows go on a display of several monitors: the primary monitor holds
// the show and every window that centres itself; the others are what a screen-saver run blacks out.
// A monitor is one of Qt's screens, or, where one screen spans several heads of an X screen
// (Xinerama without RandR), one of those heads.
struct MonitorLayout {
  QRect primary;              // empty without any screen
  std::vector<QRect> others;  // in the order of the screens, and of the heads within a screen
};

// Splits the screens by the heads that lie wholly inside them: a screen that holds two or more
// heads is those heads, any other screen is one monitor. The primary monitor is the primary
// screen, or, when that is split, its first head whose area (edges included) holds the screen's
// centre, so that a show never sits across the seam of two heads.
MonitorLayout SplitIntoMonitors(const std::vector<QRect>& screens, int primaryScreen, const std::vector<QRect>& heads);

// The layout of the display now (on the X11 platform, with the server's Xinerama heads).
MonitorLayout CurrentMonitors();
QRect PrimaryMonitorArea();
// Moves `window` so that its outer size `outerSize` (frame included) is centred on the primary
// monitor; without a screen it stays where it is.
void CentreOnPrimaryMonitor(QWidget* window, const QSize& outerSize);

}  // namespace vp::platform
