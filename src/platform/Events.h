#pragma once

namespace vp::platform {

// Runs every pending event once (the old DoEvents).
void DoEvents();

// Waits about `seconds` whole seconds while the event loop keeps running: the end mark is the
// clock plus `seconds`, rounded half to even, so 0 lasts up to half a second. The wait sleeps
// between timer wake-ups and ends early when the clock passes midnight.
void WaitSeconds(int seconds);

// Waits until `done()` is true, the clock passes `deadlineSeconds` of waiting, or midnight,
// processing events meanwhile without spinning. Returns done().
template <typename Pred>
bool WaitUntil(Pred done, double deadlineSeconds);

// Sleeps in the event loop for at most `ms` milliseconds or until an event wakes it.
void SleepInEventLoop(int ms);

}  // namespace vp::platform

#include "Clock.h"

template <typename Pred>
bool vp::platform::WaitUntil(Pred done, double deadlineSeconds) {
  const double start = Timer();
  while (!done()) {
    const double now = Timer();
    if (now < start || now - start >= deadlineSeconds) return done();
    SleepInEventLoop(20);
  }
  return true;
}
