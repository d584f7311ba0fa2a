#pragma once
#include <QString>

namespace vp::player {

// How a run of the player is started. The defaults are those of every run inside the program
// (title screen, editors' tests) and of the screen saver: the sound program started, the screen
// covered, no end of its own.
struct PlayerLaunch {
  bool StartSound = true;          // start the sound program (in-process tests run without)
  unsigned long EmbedInto = 0;     // X window to play inside (a screen-saver host's), 0: none
  QString SnapshotFolder;          // save a screenshot of each slide on display there
  int PassLimit = 0;               // end after this many passes over the pictures (0: never)
  // A random show without pictures ends the program (the screen saver's run); a run inside the
  // program goes back to the window that started it.
  bool EndProgramWithoutPictures = false;
};

}  // namespace vp::player
