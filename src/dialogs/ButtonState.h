#pragma once
#include <QColor>

class QAbstractButton;

namespace vp::dialogs {

inline const QColor kDarkBlueText{0, 0, 128};  // colour number 1
inline const QColor kGreyText{128, 128, 128};

// Enables a button with its text in `colour`, or greys it.
void SetButtonState(QAbstractButton* button, bool enabled, const QColor& colour = kDarkBlueText);
// The text colour of an enabled button.
QColor ButtonTextColour(const QAbstractButton* button);

}  // namespace vp::dialogs
