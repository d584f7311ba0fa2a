/*
 * Serves time readings through one replaceable pointer that is never null.
 */
#include "Clock.h"

#include <QTime>
#include <cmath>

namespace vp::platform {
namespace {

class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() const override {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
  }
};

const SystemClock kSystemClock;
const Clock* gClock = &kSystemClock;

}  // namespace

const Clock& CurrentClock() { return *gClock; }
void SetClock(const Clock* clock) { gClock = clock ? clock : &kSystemClock; }
double Timer() { return gClock->SecondsSinceMidnight(); }

// Ties follow the floating-point rounding mode, by default to even: 2.5 gives 2, 3.5 gives 4.
long RoundHalfEven(double value) { return static_cast<long>(std::nearbyint(value)); }

void ManualClock::Advance(double seconds) {
  // The remainder drops whole days: 86390 advanced by 20 gives 10.
  now_ = std::fmod(now_ + seconds, 86400.0);
}

}  // namespace vp::platform
