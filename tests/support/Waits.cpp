#include "Waits.h"

#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace vp::test {
namespace {

using Clock = std::chrono::steady_clock;

// Longer than any wait may overrun its deadline by before its loop looks again (a transition
// or a blocking call that is still finishing).
constexpr double kGraceSeconds = 10;

struct WatchState {
  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  Clock::time_point deadline;
  double allowed = 0;
  std::string test, what;
  int waits = 0;  // waits on the stack
};

// Never destroyed: the watching thread may still be waiting on it when the process ends.
WatchState& State() {
  static auto* state = new WatchState;
  return *state;
}

[[noreturn]] void ReportStuck(const WatchState& s) {
  std::fprintf(stderr,
               "\n[  STUCK   ] %s: %s did not happen within %.0f s, and the code under test never came back "
               "to the test\n",
               s.test.c_str(), s.what.c_str(), s.allowed);
  std::fflush(stderr);
  std::_Exit(1);
}

void Watch() {
  WatchState& s = State();
  std::unique_lock lock(s.mutex);
  for (;;) {
    if (!s.armed) {
      s.changed.wait(lock);
      continue;
    }
    s.changed.wait_until(lock, s.deadline);
    if (s.armed && Clock::now() >= s.deadline) ReportStuck(s);
  }
}

void Arm(double seconds, const std::string& what) {
  WatchState& s = State();
  std::lock_guard lock(s.mutex);
  s.armed = true;
  s.allowed = seconds;
  s.what = what;
  s.deadline = Clock::now() + std::chrono::milliseconds(qint64(seconds * 1000));
  s.changed.notify_all();
}

constexpr char kBetweenWaits[] = "the test's next step";

class Listener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    {
      std::lock_guard lock(State().mutex);
      State().test = std::string(info.test_suite_name()) + "." + info.name();
      State().waits = 0;
    }
    Arm(Watchdog::kStuckSeconds, kBetweenWaits);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard lock(State().mutex);
    State().armed = false;
    State().changed.notify_all();
  }
};

}  // namespace

// What the watchdog held before a wait began: given back when it returns, or, when no wait
// surrounds it, the test gets its time between waits anew.
struct Within::Outer {
  bool armed = false;
  Clock::time_point deadline;
  double allowed = 0;
  std::string what;
};

Within::Within(const std::string& what, double seconds) : outer_(std::make_unique<Outer>()) {
  {
    std::lock_guard lock(State().mutex);
    *outer_ = {State().armed, State().deadline, State().allowed, State().what};
    ++State().waits;
  }
  Arm(seconds, what);
}

Within::~Within() {
  bool nested;
  {
    std::lock_guard lock(State().mutex);
    nested = --State().waits > 0;
    if (nested) {
      State().armed = outer_->armed;
      State().deadline = outer_->deadline;
      State().allowed = outer_->allowed;
      State().what = outer_->what;
      State().changed.notify_all();
    }
  }
  if (!nested && outer_->armed) Arm(Watchdog::kStuckSeconds, kBetweenWaits);
}

::testing::AssertionResult WaitFor(const std::string& what, double seconds, const std::function<bool()>& done) {
  bool ok;
  {
    Within scope(what, seconds + kGraceSeconds);
    ok = QTest::qWaitFor(done, int(seconds * 1000));
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " did not happen within " << seconds << " s";
}

void Watchdog::Install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
  std::thread(Watch).detach();
}

std::vector<double> TracedTimes(const QString& trace, const QString& prefix) {
  std::vector<double> out;
  const QRegularExpression re(QRegularExpression::escape(prefix) + "\\s*(-?[0-9.]+)");
  for (auto it = re.globalMatch(trace); it.hasNext();) out.push_back(it.next().captured(1).toDouble());
  return out;
}

}  // namespace vp::test
