#pragma once

namespace vp::platform {

// The show/hide counter of the old ShowCursor: the cursor is visible while the count is 0 or more.
// Returns the new count.
int ShowCursor(bool show);
int CursorDisplayCount();

// Hides the cursor until the count is below 0 / shows it until it is 0 or more.
void HideMouseCursor();
void ShowMouseCursor();

}  // namespace vp::platform
