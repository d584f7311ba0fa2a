#pragma once
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

namespace vp::forms {

// Processes events while `condition()` holds (an editor open, a show playing), sleeping between
// checks so that a waiting window uses no CPU to speak of.
void WaitWhile(const std::function<bool()>& condition);
inline void WaitWhileSet(const bool& flag) {
  WaitWhile([&flag] { return flag; });
}

// Runs `work` on another thread while this one processes events, and returns its result: for
// folder listings and other work that must not freeze the windows.
template <typename Work>
auto OffThread(Work work) -> decltype(work()) {
  QFuture<decltype(work())> future = QtConcurrent::run(std::move(work));
  WaitWhile([&future] { return !future.isFinished(); });
  return future.result();
}

// The hourglass over every window of the program, and back to the normal pointer.
void SetBusyPointer();
void SetNormalPointer();
bool BusyPointerShown();

}  // namespace vp::forms
