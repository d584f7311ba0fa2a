#pragma once
#include "core/Entry.h"

namespace vp::app {

// The real windows of the main program behind the start-up dispatch.
class ProgramWindows : public core::StartupWindows {
 public:
  void ShowSplash() override;
  void ShowTitle() override;
  void ShowPlayer() override;
  bool AnyWindowLoaded() override;
};

}  // namespace vp::app
