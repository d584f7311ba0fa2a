/*
 * Drops the second half of a double click when its first half opened a window. An application-wide
 * event filter remembers the time, place and window of the last button event it let through, and
 * NoteShown copies time and place onto a window that appears soon after. A later press is compared
 * with that mark, and a match is swallowed together with its release.
 */
#include "FreshWindowClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include "platform/Clock.h"

namespace vp::forms {
namespace {

constexpr char kOpenedAt[] = "vpOpenedByClickAt";
constexpr char kOpenedWhere[] = "vpOpenedByClickWhere";
constexpr double kDay = 24 * 60 * 60;

double IntervalSeconds() { return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0; }

// Seconds from `from` to `to` on the clock of the day, across midnight too.
double Since(double from, double to) {
  // From 86399.9 to 0.2 the difference is -86399.7, and adding a day gives 0.3 seconds.
  const double d = to - from;
  return d < 0 ? d + kDay : d;
}

bool IsButtonEvent(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseButtonRelease;
}

}  // namespace

FreshWindowClicks& FreshWindowClicks::Instance() {
  static auto* watch = [] {
    auto* w = new FreshWindowClicks;
    if (QCoreApplication::instance()) {
      w->setParent(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(w);
    }
    return w;
  }();
  return *watch;
}

void FreshWindowClicks::NoteShown(QWidget* window) {
  FreshWindowClicks& watch = Instance();
  const double now = platform::Timer();
  const bool byClick = Since(watch.lastButtonAt_, now) < IntervalSeconds() && watch.lastButtonWindow_ &&
                       watch.lastButtonWindow_ != window && watch.lastButtonWindow_->isVisible();
  // An invalid QVariant removes the property, so a window shown again by code loses the mark of an
  // earlier click.
  window->setProperty(kOpenedAt, byClick ? QVariant(watch.lastButtonAt_) : QVariant());
  window->setProperty(kOpenedWhere, byClick ? QVariant(watch.lastButtonPos_) : QVariant());
}

bool FreshWindowClicks::SecondClick(const QWidget* window, double now, QPoint at) const {
  const QVariant clicked = window->property(kOpenedAt);
  if (!clicked.isValid() || Since(clicked.toDouble(), now) >= IntervalSeconds()) return false;
  const QPoint moved = at - window->property(kOpenedWhere).toPoint();
  // Manhattan length adds both axes: 3 pixels across and 4 down count as 7.
  return moved.manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

void FreshWindowClicks::Note(QWidget* widget, double now, QPoint at) {
  lastButtonAt_ = now;
  lastButtonPos_ = at;
  lastButtonWindow_ = widget->window();
}

bool FreshWindowClicks::eventFilter(QObject* watched, QEvent* event) {
  // Qt also delivers mouse events to window objects that are not widgets; those pass untouched.
  if (!IsButtonEvent(event->type()) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  const double now = platform::Timer();
  if (event->type() == QEvent::MouseButtonRelease) {
    if (!swallowing_ || swallowing_ != widget) {
      // Noted before the widget gets the release, so a window opened by its click handler finds
      // this event as the last one.
      Note(widget, now, at);
      return false;
    }
    swallowing_.clear();
    return true;
  }
  if (!SecondClick(widget->window(), now, at)) {
    Note(widget, now, at);
    return false;
  }
  swallowing_ = widget;
  return true;
}

}  // namespace vp::forms
