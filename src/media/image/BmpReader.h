#pragma once
#include <QIODevice>
#include <QSize>
#include <optional>

#include "PictureDecoder.h"

namespace vp::controls::image {

// Uncompressed 24-bit bitmaps, the large ones cameras and scanners write, read straight into the
// picture a band of rows at a time, and reduced as they are read when they are to fit inside
// `fit` (Qt's reader reads such a file whole and then scales it). Nothing for other bitmaps, nor
// for a device that cannot seek: the caller reads those as before. `device` is open; the
// header's sizes are checked by the caller's plan of the decode.
std::optional<Decoded> ReadPlainBmp(QIODevice& device, QSize fit, const CancelFlag* cancel);

}  // namespace vp::controls::image
