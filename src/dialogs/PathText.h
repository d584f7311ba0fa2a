#pragma once
#include <QString>

class QLabel;

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// A path in a label narrower than it: both ends kept, the middle elided, so that the text fits;
// the whole path is the label's tool tip and accessible name.
void ShowPath(QLabel* label, const QString& path);
void ShowPath(controls::FxLabel* label, const QString& path);

}  // namespace vp::dialogs
