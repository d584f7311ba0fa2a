#include "FreshWindowClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include "platform/Clock.h"

namespace vp::forms {
namespace {

constexpr char kShownAt[] = "vpShownAfterClickAt";
constexpr double kDay = 24 * 60 * 60;

double IntervalSeconds() { return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0; }

// Seconds from `from` to `to` on the clock of the day, across midnight too.
double Since(double from, double to) {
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
  if (Since(watch.lastButtonAt_, now) < IntervalSeconds())
    window->setProperty(kShownAt, now);
  else
    window->setProperty(kShownAt, QVariant());
}

bool FreshWindowClicks::Fresh(const QWidget* window, double now) const {
  const QVariant shown = window->property(kShownAt);
  return shown.isValid() && Since(shown.toDouble(), now) < IntervalSeconds();
}

bool FreshWindowClicks::eventFilter(QObject* watched, QEvent* event) {
  if (!IsButtonEvent(event->type()) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const double now = platform::Timer();
  lastButtonAt_ = now;
  if (event->type() == QEvent::MouseButtonRelease) {
    if (!swallowing_ || swallowing_ != widget) return false;
    swallowing_.clear();
    return true;
  }
  if (!Fresh(widget->window(), now)) return false;
  swallowing_ = widget;
  return true;
}

}  // namespace vp::forms
