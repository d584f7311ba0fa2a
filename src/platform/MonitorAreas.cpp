/*
 * Works out the monitor areas and which one is primary, and centres windows on that one.
 * CurrentMonitors gathers the geometry of Qt's screens and, on xcb, the Xinerama heads scaled to
 * Qt's units, then hands both to SplitIntoMonitors, which works on plain rectangles and asks the
 * display nothing. No layout is cached, so a call sees the display as it is at that moment.
 */
#include "MonitorAreas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "X11Display.h"

namespace vp::platform {
namespace {

std::vector<QRect> HeadsInside(const QRect& screen, const std::vector<QRect>& heads) {
  std::vector<QRect> inside;
  for (const QRect& head : heads)
    if (!head.isEmpty() && screen.contains(head)) inside.push_back(head);
  return inside;
}

// The head that holds `point`, edges included, or the first one when none does.
std::size_t HeadHolding(const std::vector<QRect>& heads, const QPoint& point) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const QRect& h = heads[i];
    // The far edges count too, so a point on a seam goes to the earlier head: with two 1920 x 1080
    // heads side by side the centre is (1920, 540), and head 0 takes it.
    if (point.x() >= h.x() && point.x() <= h.x() + h.width() && point.y() >= h.y() && point.y() <= h.y() + h.height())
      return i;
  }
  return 0;
}

QPoint Centre(const QRect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

}  // namespace

MonitorLayout SplitIntoMonitors(const std::vector<QRect>& screens, int primaryScreen, const std::vector<QRect>& heads) {
  MonitorLayout layout;
  for (int i = 0; i < int(screens.size()); ++i) {
    std::vector<QRect> monitors = HeadsInside(screens[std::size_t(i)], heads);
    // A single head inside a screen may be smaller than the screen and must not shrink the
    // monitor, so the whole screen is used.
    if (monitors.size() < 2) monitors = {screens[std::size_t(i)]};
    std::size_t chosen = monitors.size();  // none: every monitor of this screen is another one
    if (i == primaryScreen) chosen = HeadHolding(monitors, Centre(screens[std::size_t(i)]));
    for (std::size_t m = 0; m < monitors.size(); ++m) {
      if (m == chosen)
        layout.primary = monitors[m];
      else
        layout.others.push_back(monitors[m]);
    }
  }
  return layout;
}

MonitorLayout CurrentMonitors() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<QRect> areas;
  int primary = -1;
  for (QScreen* screen : screens) {
    if (screen == QGuiApplication::primaryScreen()) primary = int(areas.size());
    areas.push_back(screen->geometry());
  }
  // Heads mean something only where Qt's screens are the X server's; they count device pixels.
  std::vector<QRect> heads;
  if (QGuiApplication::platformName() == QLatin1String("xcb") && !screens.isEmpty()) {
    const qreal ratio = screens.front()->devicePixelRatio();
    for (const QRect& h : x11::XineramaHeads())
      heads.emplace_back(qRound(h.x() / ratio), qRound(h.y() / ratio), qRound(h.width() / ratio), qRound(h.height() / ratio));
  }
  return SplitIntoMonitors(areas, primary, heads);
}

QRect PrimaryMonitorArea() { return CurrentMonitors().primary; }

void CentreOnPrimaryMonitor(QWidget* window, const QSize& outerSize) {
  const QRect area = PrimaryMonitorArea();
  if (area.isEmpty()) return;
  // A window larger than the area gets a negative offset and overhangs both sides equally: 2000
  // wide on 1920 starts 40 to the left.
  window->move(area.x() + (area.width() - outerSize.width()) / 2, area.y() + (area.height() - outerSize.height()) / 2);
}

}  // namespace vp::platform
