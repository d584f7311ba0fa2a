#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <utility>

namespace vp::platform {

// Waits for `future` while this thread processes events: a nested event loop that the future's
// own end wakes, so a wait costs nothing once the work is done. The caller may hand in `loop`
// to end the wait early itself (a cancel quits it). When the work has already finished it
// handles what events wait and returns; without an application there are no events to process and it simply blocks.
void WaitForFuture(QFuture<void> future, QEventLoop& loop);
void WaitForFuture(QFuture<void> future);

template <typename T>
void WaitForFuture(const QFuture<T>& future, QEventLoop& loop) {
  WaitForFuture(QFuture<void>(future), loop);
}
template <typename T>
void WaitForFuture(const QFuture<T>& future) {
  WaitForFuture(QFuture<void>(future));
}

// Runs `work` on `pool` while this thread processes events, and returns its result: for folder
// listings, printing and other work that must not freeze the windows. Without an application
// the work runs here.
template <typename Work>
auto OffThread(Work work, QThreadPool* pool = QThreadPool::globalInstance()) -> decltype(work()) {
  if (!QCoreApplication::instance()) return work();
  QFuture<decltype(work())> future = QtConcurrent::run(pool, std::move(work));
  WaitForFuture(future);
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      future.waitForFinished();
    } else {
      return future.result();
    }
  } catch (const QUnhandledException& wrapped) {
    // The caller gets what the work raised, as if it had run here.
    if (wrapped.exception()) std::rethrow_exception(wrapped.exception());
    throw;
  }
}

}  // namespace vp::platform
