#include "Windows.h"

#include <QApplication>
#include <QWidget>

namespace vp::app {

// The splash, the title screen and the player arrive with their own subsystems.
void ProgramWindows::ShowSplash() {}
void ProgramWindows::ShowTitle() {}
void ProgramWindows::ShowPlayer() {}

bool ProgramWindows::AnyWindowLoaded() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() || w->property("vpLoaded").toBool()) return true;
  return false;
}

}  // namespace vp::app
