#include "Events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "Clock.h"

namespace vp::platform {

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SleepInEventLoop(int ms) {
  if (!QCoreApplication::instance()) return;
  QEventLoop loop;
  QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
  loop.exec();
}

void WaitSeconds(int seconds) {
  const double start = Timer();
  const double end = static_cast<double>(RoundHalfEven(start + seconds));
  for (;;) {
    const double now = Timer();
    // After midnight the clock is below the start: the mark is never reached, so stop.
    if (now >= end || now < start) break;
    // Wake at the mark, but at least every 100 ms so a test clock moved meanwhile is seen.
    const int ms = static_cast<int>(std::ceil((end - now) * 1000.0));
    SleepInEventLoop(std::clamp(ms, 1, 100));
  }
  DoEvents();
}

}  // namespace vp::platform
