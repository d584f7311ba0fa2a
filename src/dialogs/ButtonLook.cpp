/*
 * Sets a button's enabled state along with its text colour, and reads that colour back.
 */
#include "ButtonLook.h"

#include <QAbstractButton>

namespace vp::dialogs {

// Only the palette groups of the requested state are changed, so the colour for the opposite state
// stays as it was.
void SetButtonLook(QAbstractButton* button, bool enabled, const QColor& colour) {
  QPalette p = button->palette();
  if (enabled) {
    p.setColor(QPalette::Active, QPalette::ButtonText, colour);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
  } else {
    p.setColor(QPalette::Disabled, QPalette::ButtonText, colour);
  }
  button->setPalette(p);
  button->setEnabled(enabled);
}

QColor ButtonTextColour(const QAbstractButton* button) {
  return button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

}  // namespace vp::dialogs
