#include "Windows.h"

#include <QApplication>
#include <QWidget>

#include "title/loading.h"
#include "editors/custom/create_sequence.h"
#include "editors/random/r_andom.h"
#include "player/Player.h"
#include "title/FrmTitle.h"
#include "title/TitleLinks.h"

namespace vp::app {

void ProgramWindows::ShowSplash() { dialogs::ShowSplash(); }

// "/C": the title screen, which lives until its Exit.
void ProgramWindows::ShowTitle() {
  title::SetEditorOpeners([] { editors::OpenRandomEditor(); }, [] { editors::OpenCustomEditor(); });
  (new title::FrmTitle)->show();
}

// "/S": the player form, with the options a screen-saver host or the demo may add.
void ProgramWindows::ShowPlayer() {
  player::PlayerLaunch launch = player::LaunchFromArguments(QCoreApplication::arguments().mid(1));
  launch.EndProgramWithoutPictures = true;
  player::ShowPlayerForm(launch);
}

bool ProgramWindows::AnyWindowLoaded() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->property("vpNotAForm").toBool()) continue;  // the help window closes with the rest
    if (w->isVisible() || w->property("vpLoaded").toBool()) return true;
  }
  return false;
}

}  // namespace vp::app
