#pragma once
#include <QObject>
#include <QString>

namespace vp::forms {

// Raised whenever a watched flag of the hub is written: a wait on one of them is woken by the
// write itself rather than looking again and again.
class HubSignals : public QObject {
  Q_OBJECT

 signals:
  void FlagWritten();
};
HubSignals& HubSignal();

// A plain flag that announces each write through HubSignal().
class WatchedFlag {
 public:
  WatchedFlag() = default;
  WatchedFlag(const WatchedFlag& other) : value_(other.value_) {}
  WatchedFlag& operator=(const WatchedFlag& other) { return *this = other.value_; }
  WatchedFlag& operator=(bool value) {
    value_ = value;
    emit HubSignal().FlagWritten();
    return *this;
  }
  operator bool() const { return value_; }

 private:
  bool value_ = false;
};

// The flags the configuration windows share: one copy for the whole run. The player's own
// `PlayerRunning` and `TestRun` live with the player.
struct HubFlags {
  WatchedFlag EditorOpen;                           // an editor opened from the title screen is open
  // The show name kept aside: by the title screen before a new show, by the editor's test runs
  // while a temporary show is active, and by loads and saves. The editor's Cancel goes back to
  // what the title screen had chosen, which it keeps itself.
  QString SavedShowName = QStringLiteral("EMPTY");
  bool DrawingBusy = false;                         // a picture window is drawing
  bool SaveAborted = false;                         // the last show-file dialog was cancelled
};

HubFlags& Hub();

// Processes events until no editor is open, woken by the editor's own clearing of EditorOpen.
void WaitWhileEditorOpen();

}  // namespace vp::forms
