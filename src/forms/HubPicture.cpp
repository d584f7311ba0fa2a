/*
 * Generates the 543 by 337 picture once; later calls share it.
 */
#include "HubPicture.h"

#include "controls/label/Backdrop.h"

namespace vp::forms {

QImage HubPicture() {
  static const QImage picture = controls::label::GenerateBackdrop(QSize(543, 337));
  return picture;
}

}  // namespace vp::forms
