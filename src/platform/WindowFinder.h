#pragma once
#include <QByteArray>
#include <QString>

namespace vp::platform {

// True when no top-level window has exactly `caption`: neither an X11 window title nor a live
// per-user marker that a shown window of this program holds (which also covers windows that
// have no X11 window: those of the offscreen platform, and every native Wayland window, where
// the marker alone is asked since no client can list the windows of others).
bool IsCaptionFree(const QString& caption);

// The process that holds the marker of `caption` now (the number it wrote there), or 0 when no
// live process holds it.
long CaptionHolderProcess(const QString& caption);

// Asks the process holding the marker of `caption` to end, in order (a termination signal);
// false when none holds it.
bool AskCaptionHolderToEnd(const QString& caption);

// The per-user marker file of a caption, in the runtime folder.
QString CaptionMarkerPath(const QString& caption);

// Held by a shown window whose caption other processes look for: a lock on the marker file,
// which the system releases when the process ends, however it ends. Released when destroyed.
class CaptionMarker {
 public:
  explicit CaptionMarker(const QString& caption);
  ~CaptionMarker();
  CaptionMarker(const CaptionMarker&) = delete;
  CaptionMarker& operator=(const CaptionMarker&) = delete;

 private:
  QByteArray path_;
  int fd_ = -1;
};

}  // namespace vp::platform
