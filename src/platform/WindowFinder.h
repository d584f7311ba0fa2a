#pragma once
#include <QString>

namespace vp::platform {

// True when no top-level window has exactly `caption`: X11 window titles, and without a display
// the per-user markers that shown windows of this program hold.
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
