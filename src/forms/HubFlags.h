#pragma once
#include <QString>

namespace vp::forms {

// The flags the configuration windows share: one copy for the whole run. The player's own
// `PlayerRunning` and `TestRun` live with the player.
struct HubFlags {
  bool EditorOpen = false;                          // an editor opened from the title screen is open
  // The show name kept aside: by the title screen before a new show, by the editor's test runs
  // while a temporary show is active, and by loads and saves. The editor's Cancel goes back to
  // what the title screen had chosen, which it keeps itself.
  QString SavedShowName = QStringLiteral("EMPTY");
  bool DrawingBusy = false;                         // a picture window is drawing
  bool SaveAborted = false;                         // the last show-file dialog was cancelled
};

HubFlags& Hub();

}  // namespace vp::forms
