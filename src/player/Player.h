#pragma once
#include <QStringList>

#include "Vmplay52.h"

namespace vp::player {

// Reads the player's own arguments from a command line: "--embed-into=ID" (play inside that X
// window, as a screen-saver host asks), and the demo's "--snapshot-dir=DIR" and "--passes=N".
PlayerLaunch LaunchFromArguments(const QStringList& arguments);

// Loads the player form and shows it; returns at once. A show run then processes events until
// no window is left; runs inside the program go through RunPlayerAndWait (RunPlayer.h). The
// form deletes itself when it unloads.
Vmplay52* ShowPlayerForm(const PlayerLaunch& launch = {});

}  // namespace vp::player
