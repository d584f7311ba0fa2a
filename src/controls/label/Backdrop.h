#pragma once
#include <QImage>
#include <QSize>

namespace vp::controls::label {

// The backdrop a background shape shows when given no picture: a night sky of soft aurora
// ribbons, glowing lights and stars over a deep blue to plum gradient, drawn for `size`.
// Always the same picture for the same size.
QImage GenerateBackdrop(QSize size);

}  // namespace vp::controls::label
