#pragma once
#include <QString>

namespace vp::forms {

// The flags the configuration windows share: one copy for the whole run. The player's own
// `PlayerRunning` and `TestRun` live with the player.
struct HubFlags {
  bool EditorOpen = false;                          // an editor opened from the title screen is open
  QString SavedShowName = QStringLiteral("EMPTY");  // the show name a cancelled new show falls back to
  bool DrawingBusy = false;                         // a picture window is drawing
  bool SaveAborted = false;                         // the last show-file dialog was cancelled
};

HubFlags& Hub();

}  // namespace vp::forms
