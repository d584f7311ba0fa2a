#pragma once

namespace vp::platform {

// The seconds-since-midnight clock (with fractions) that every time-dependent routine reads.
// Tests install their own clock to move time on without waiting for it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() const = 0;
};

// The clock in use: the system's local time unless a test installed another.
const Clock& CurrentClock();
// Installs `clock` (not owned); nullptr goes back to the system clock.
void SetClock(const Clock* clock);

// Seconds since midnight, as the old `Timer` function gave them.
double Timer();
// Round half to even, the rounding of whole-second conversions.
long RoundHalfEven(double value);

// A clock that only moves when told to; for tests.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 0) : now_(start) {}
  double SecondsSinceMidnight() const override { return now_; }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds);  // wraps at midnight like the real clock

 private:
  double now_;
};

}  // namespace vp::platform
