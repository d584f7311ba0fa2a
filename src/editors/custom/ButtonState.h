#pragma once
#include <QColor>

class QAbstractButton;

namespace vp::dialogs {

inline const QColor kDarkBlueText{0, 0, 128};  // colour number 1
inline const QColor kGreyText{128, 128, 128};
inline const QColor kLightGreyText{192, 192, 192};
inline const QColor kLightCyanText{0, 255, 255};

// Enables a button with its text in `colour`, or greys it (its text in `disabledColour`).
void SetButtonState(QAbstractButton* button, bool enabled, const QColor& colour = kDarkBlueText,
                    const QColor& disabledColour = kGreyText);
// The text colour of an enabled button.
QColor ButtonTextColour(const QAbstractButton* button);

}  // namespace vp::dialogs
