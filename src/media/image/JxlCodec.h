#pragma once
#include <QByteArrayView>
#include <QSize>

#include "DecodeResult.h"

namespace vp::controls::image {

// Whether `head` starts a JPEG XL file: a bare code stream or the container.
bool LooksLikeJxl(QByteArrayView head);

// The first frame of a JPEG XL file, through libjxl: turned as the file says and in sRGB. The
// size in the header is checked against the pixel and memory bounds (as for a file `fit` asks to
// be shrunk to) before any pixel is decoded; the file is given to the decoder a piece at a time,
// so that a cancel stops it between pieces.
RasterResult DecodeJxl(QByteArrayView data, const CancelFlag* cancel = nullptr, QSize fit = {});

}  // namespace vp::controls::image
