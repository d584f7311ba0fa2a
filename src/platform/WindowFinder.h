#pragma once
#include <QString>

namespace vp::platform {

// True when no top-level window has exactly `caption`: neither an X11 window title nor a live
// per-user marker that a shown window of this program holds (which also covers windows that
// have no X11 window, such as those of the offscreen platform).
bool IsCaptionFree(const QString& caption);

// Held by a shown window whose caption other processes look for; released when destroyed.
class CaptionMarker {
 public:
  explicit CaptionMarker(const QString& caption);
  ~CaptionMarker();
  CaptionMarker(const CaptionMarker&) = delete;
  CaptionMarker& operator=(const CaptionMarker&) = delete;

 private:
  QString path_;
};

}  // namespace vp::platform
