#include <QEventLoop>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "Waits.h"
#include "platform/OffThread.h"

using namespace vp::platform;

namespace {

// Spins the worker until `flag` is set, for at most ten seconds; says whether it was set.
bool AwaitFlag(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!flag.load()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(OffThread, RunsTheWorkElsewhereWhileThisThreadKeepsHandlingEvents) {
  const vp::test::Within back("OffThread returning once its work saw a timer of the waiting thread", 15);
  std::atomic<bool> timerRan = false;
  // The work can end only if the waiting thread runs this timer meanwhile.
  QTimer::singleShot(0, [&timerRan] { timerRan = true; });
  const QThread* here = QThread::currentThread();
  const auto [sawTimer, elsewhere] =
      OffThread([&] { return std::pair{AwaitFlag(timerRan), QThread::currentThread() != here}; });
  EXPECT_TRUE(sawTimer);
  EXPECT_TRUE(elsewhere);
}

TEST(OffThread, HandsOnWhatTheWorkRaises) {
  EXPECT_THROW(OffThread([]() -> int { throw std::runtime_error("no room"); }), std::runtime_error);
  EXPECT_THROW(OffThread([] { throw std::runtime_error("no room"); }), std::runtime_error);
}

TEST(WaitForFuture, ReturnsAtOnceForFinishedWorkAndWhenTheCallerQuitsItsLoop) {
  const vp::test::Within back("WaitForFuture returning", 15);
  QPromise<void> done;
  done.start();
  done.finish();
  QEventLoop unused;
  WaitForFuture(done.future(), unused);  // must not wait for an event that never comes

  // A cancel quits the loop the caller handed in, before the work has ended.
  QPromise<int> pending;
  pending.start();
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  WaitForFuture(pending.future(), loop);
  EXPECT_FALSE(pending.future().isFinished());

  // Work that ends while the wait runs wakes it.
  QTimer::singleShot(0, [&pending] {
    pending.addResult(7);
    pending.finish();
  });
  WaitForFuture(pending.future());
  EXPECT_EQ(pending.future().result(), 7);
}

}  // namespace
