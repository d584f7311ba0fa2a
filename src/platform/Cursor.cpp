#include "Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vp::platform {
namespace {

int gCount = 0;
bool gBlank = false;

// A blank override cursor stands for the hidden system cursor, on every window of the program.
void Apply() {
  const bool wantBlank = gCount < 0;
  if (wantBlank == gBlank || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (wantBlank)
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  else
    QGuiApplication::restoreOverrideCursor();
  gBlank = wantBlank;
}

}  // namespace

int ShowCursor(bool show) {
  gCount += show ? 1 : -1;
  Apply();
  return gCount;
}

int CursorDisplayCount() { return gCount; }

void HideMouseCursor() {
  while (ShowCursor(false) >= 0) {
  }
}

void ShowMouseCursor() {
  while (ShowCursor(true) < 0) {
  }
}

}  // namespace vp::platform
