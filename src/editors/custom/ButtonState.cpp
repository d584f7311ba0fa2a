/*
 * Sets a button's text colours through its palette along with its enabled state, and reads back
 * the one in force.
 */
#include "ButtonState.h"

#include <QAbstractButton>

namespace vp::dialogs {

void SetButtonState(QAbstractButton* button, bool enabled, const QColor& colour, const QColor& disabledColour) {
  QPalette p = button->palette();
  p.setColor(QPalette::Active, QPalette::ButtonText, colour);
  // Keeps the colour the same when the window is not the active one.
  p.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledColour);
  button->setPalette(p);
  button->setEnabled(enabled);
}

QColor ButtonTextColour(const QAbstractButton* button) {
  return button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

}  // namespace vp::dialogs
