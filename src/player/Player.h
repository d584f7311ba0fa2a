#pragma once
#include <QStringList>

#include "Vmplay52.h"

namespace vp::player {

// Reads the player's own arguments from a command line: "--embed-into=ID" (play inside that X
// window, as a screen-saver host asks), and the demo's "--snapshot-dir=DIR" and "--passes=N".
PlayerLaunch LaunchFromArguments(const QStringList& arguments);

// Loads the player form and shows it; returns at once. The caller processes events until
// `PlayerRunning` is cleared (or, for a show run, until no window is left). The form deletes
// itself when it unloads.
Vmplay52* ShowPlayerForm(const PlayerLaunch& launch = {});

}  // namespace vp::player
