#include "OffThread.h"

#include <QFutureWatcher>

namespace vp::platform {

void WaitForFuture(QFuture<void> future, QEventLoop& loop) {
  if (future.isFinished()) return;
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
