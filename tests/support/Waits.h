#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vp::test {

// Waits, processing events and sleeping between looks, until `done()` holds or `seconds` of real
// time have passed. The failure says what did not happen: ASSERT_TRUE(WaitFor("the run ended",
// 20, [&] { ... })). Real time, not the injected clock, so that a test's clock may stand still.
::testing::AssertionResult WaitFor(const std::string& what, double seconds, const std::function<bool()>& done);

// Marks a call that must come back within `seconds` of real time (a call that runs loops or
// event loops of its own, such as a scheduler tick): if it does not, the watchdog ends the
// test at once with `what` as the thing that did not happen.
class Within {
 public:
  Within(const std::string& what, double seconds);
  ~Within();
  Within(const Within&) = delete;
  Within& operator=(const Within&) = delete;

 private:
  struct Outer;
  std::unique_ptr<Outer> outer_;
};

// Every test runs under a watchdog: a test that neither finishes nor comes back from a wait
// (the code under test loops for ever, inside or outside an event loop) is ended with a
// failure that names the test and what it was waiting for, long before the test runner's own
// timeout. A test gets kStuckSeconds between waits; a wait gets its own time on top.
class Watchdog {
 public:
  static constexpr double kStuckSeconds = 40;
  // Installs the watchdog for every test of the process (called once by the test main).
  static void Install();
};

// The clock values traced after `prefix` (e.g. "Past timer check In Slides at "), in order.
std::vector<double> TracedTimes(const QString& trace, const QString& prefix);

}  // namespace vp::test
