#pragma once
#include <QFont>
#include <QString>

namespace vp::controls {

// The Windows-era font names the windows ask for stand for their metric-compatible Liberation
// fonts: Arial and MS Sans Serif for Liberation Sans, Times New Roman for Liberation Serif,
// Courier New for Liberation Mono. Installed once per process (the label and shape controls
// do it when the first is made); later QFont look-ups by the old names then find them.
void InstallFontSubstitutes();

// A font by its old name, size in points and weight.
QFont ControlFont(const QString& family, double points, bool bold = false);

}  // namespace vp::controls
