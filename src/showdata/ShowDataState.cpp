/*
 * Empties the slide list and overwrites the other process-wide show objects in place with
 * default-constructed values.
 */
#include "ShowDataState.h"

#include "CustomShowFile.h"
#include "EffectSelection.h"
#include "RandomShow.h"
#include "SlideList.h"

namespace vp::showdata {

void ResetShowData() {
  CurrentSlideList().Clear();
  // This leaves both folder lists empty, unlike DefaultRandomShow.
  CurrentRandomShow() = RandomShowConfig();
  ReservedHeader().fill(ReservedValue());
  CurrentEffectSelection() = EffectSelection();
}

}  // namespace vp::showdata
