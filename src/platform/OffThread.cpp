#include "OffThread.h"

#include <QFutureWatcher>

namespace vp::platform {

void WaitForFuture(QFuture<void> future, QEventLoop& loop) {
  if (future.isFinished()) {
    // A wait is always a moment in which the windows are served, however quick the work was:
    // callers rely on what was already waiting being handled.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return;
  }
  if (!QCoreApplication::instance()) {
    future.waitForFinished();
    return;
  }
  QFutureWatcher<void> watcher;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  // The work may have ended between the check above and the watcher taking hold: the watcher
  // then reports it from the event loop, which the loop below runs.
  loop.exec();
}

void WaitForFuture(QFuture<void> future) {
  QEventLoop loop;
  WaitForFuture(future, loop);
}

}  // namespace vp::platform
