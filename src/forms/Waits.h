#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/OffThread.h"

namespace vp::forms {

// Runs `work` on another thread while this one processes events, and returns its result: for
// folder listings and other work that must not freeze the windows.
using platform::OffThread;

// Processes events until `done()` holds, looking again each time `sender` raises `signal`;
// ends too when `sender` goes away. For work that announces its end with a signal.
template <typename Sender, typename Signal>
void WaitForSignal(Sender* sender, Signal signal, const std::function<bool()>& done) {
  const QPointer<Sender> alive(sender);
  while (alive && !done()) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

// The hourglass over every window of the program, and back to the normal pointer.
void SetBusyPointer();
void SetNormalPointer();
bool BusyPointerShown();

}  // namespace vp::forms
