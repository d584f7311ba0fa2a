#pragma once
#include <memory>

class QWindow;

namespace vp::platform {

// The Wayland compositor's idle inhibit on one window's surface (the idle-inhibit protocol,
// zwp_idle_inhibit_manager_v1): while that surface is visible the compositor neither blanks nor
// locks its output. Taken when made, released when destroyed. Nothing is taken where the window
// is no Wayland window, is not shown yet, or the compositor does not offer the protocol.
class SurfaceIdleInhibit {
 public:
  explicit SurfaceIdleInhibit(QWindow* window);
  ~SurfaceIdleInhibit();
  SurfaceIdleInhibit(const SurfaceIdleInhibit&) = delete;
  SurfaceIdleInhibit& operator=(const SurfaceIdleInhibit&) = delete;

  bool Held() const;

 private:
  struct Objects;
  std::unique_ptr<Objects> objects_;
};

}  // namespace vp::platform
