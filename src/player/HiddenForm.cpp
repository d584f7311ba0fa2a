/*
 * Sets up a widget whose vpLoaded property stays true until Unload clears it and leaves deletion
 * to the event loop.
 */
#include "HiddenForm.h"

#include "controls/FxImage.h"

namespace vp::player {

HiddenForm::HiddenForm() : FXImage1(new controls::FxImage(this)) {
  setObjectName(QStringLiteral("HiddenForm"));
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setVisible(false);
  setProperty("vpLoaded", true);
}

void HiddenForm::Unload() {
  setProperty("vpLoaded", false);
  deleteLater();
}

}  // namespace vp::player
