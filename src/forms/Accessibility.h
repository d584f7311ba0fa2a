#pragma once

namespace vp::forms {

// Screen readers and the accessibility bus see the controls we draw ourselves as Qt's own are
// seen: an effect label as static text named by its caption, the image and shape controls as
// graphics. Installed once per process (the form style does it).
void InstallControlAccessibility();

}  // namespace vp::forms
