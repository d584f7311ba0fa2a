#pragma once
#include <QImage>

namespace vp::forms {

// The picture of the title screen's animated background, which the about box and the effect
// chooser show too: one picture for the whole run, made at the title screen's size.
QImage HubPicture();

}  // namespace vp::forms
