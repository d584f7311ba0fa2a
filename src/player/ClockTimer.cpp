/*
 * Fires by comparing the injected clock with a start time. The single-shot wake_ only decides when
 * Check() looks again, and Check() rearms it after each look while the timer is enabled.
 */
#include "ClockTimer.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

namespace vp::player {

ClockTimer::ClockTimer(QObject* parent) : QObject(parent) {
  wake_.setSingleShot(true);
  connect(&wake_, &QTimer::timeout, this, &ClockTimer::Check);
}

double ClockTimer::Elapsed() const {
  double elapsed = platform::Timer() - start_;
  // Started at 86399 and read at 1, the difference of -86398 becomes 2 seconds.
  if (elapsed < 0) elapsed += 86400.0;  // past midnight
  return elapsed;
}

void ClockTimer::setEnabled(bool on) {
  enabled_ = on;
  wake_.stop();
  if (!on) return;
  start_ = platform::Timer();
  Check();
}

void ClockTimer::Check() {
  if (!enabled_) return;
  const double left = intervalMs_ / 1000.0 - Elapsed();
  if (left <= 0) {
    start_ = platform::Timer();  // periodic, like the timer control
    const QPointer<ClockTimer> self(this);
    emit Timer();
    if (!self) return;  // the handler closed what owned the timer
    emit ClockChecked();
    // The handler may have disabled the timer, which must then stay stopped.
    if (!enabled_) return;
    wake_.start(std::clamp(intervalMs_, 1, 250));
    return;
  }
  wake_.start(std::clamp(int(std::ceil(left * 1000.0)), 1, 250));
  emit ClockChecked();
}

}  // namespace vp::player
