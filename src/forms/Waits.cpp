#include "Waits.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/Events.h"

namespace vp::forms {
namespace {

bool gBusy = false;

}  // namespace

void WaitWhile(const std::function<bool()>& condition) {
  // 50 ms between checks of a plain flag: responsive to the eye, idle for the processor.
  while (condition()) platform::SleepInEventLoop(50);
}

void SetBusyPointer() {
  if (gBusy || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  gBusy = true;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void SetNormalPointer() {
  if (!gBusy) return;
  gBusy = false;
  QGuiApplication::restoreOverrideCursor();
}

bool BusyPointerShown() { return gBusy; }

}  // namespace vp::forms
