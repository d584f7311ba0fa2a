#include "Windows.h"

#include <QApplication>
#include <QWidget>

#include "player/Player.h"

namespace vp::app {

// The splash and the title screen arrive with their own subsystems.
void ProgramWindows::ShowSplash() {}
void ProgramWindows::ShowTitle() {}

// "/S": the player form, with the options a screen-saver host or the demo may add.
void ProgramWindows::ShowPlayer() {
  player::ShowPlayerForm(player::LaunchFromArguments(QCoreApplication::arguments().mid(1)));
}

bool ProgramWindows::AnyWindowLoaded() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->property("vpNotAForm").toBool()) continue;  // the help window closes with the rest
    if (w->isVisible() || w->property("vpLoaded").toBool()) return true;
  }
  return false;
}

}  // namespace vp::app
