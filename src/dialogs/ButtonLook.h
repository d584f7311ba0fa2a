#pragma once
#include <QColor>

class QAbstractButton;

namespace vp::dialogs {

// The text colours the dialogs give their buttons.
inline const QColor kDarkBlueText{0, 0, 128};
inline const QColor kGreyText{128, 128, 128};
inline const QColor kLightGreyText{192, 192, 192};
inline const QColor kLightCyanText{0, 255, 255};

// Enables or disables a button and gives its text `colour` in that state.
void SetButtonLook(QAbstractButton* button, bool enabled, const QColor& colour);
// The colour the button's text has in its present state.
QColor ButtonTextColour(const QAbstractButton* button);

}  // namespace vp::dialogs
