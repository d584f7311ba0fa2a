/*
 * Shows and removes the wait cursor, with one flag making repeated calls harmless.
 */
#include "Waits.h"

#include <QCursor>
#include <QGuiApplication>


namespace vp::forms {
namespace {

bool gBusy = false;

}  // namespace

void SetBusyPointer() {
  // Qt stacks override cursors: a second push would outlast the single restore.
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
