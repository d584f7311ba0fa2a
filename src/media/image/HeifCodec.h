#pragma once
#include <QByteArrayView>
#include <QSize>

#include "DecodeResult.h"

namespace vp::controls::image {

// Whether `head` starts a HEIF file (HEIC, HEIF, AVIF): an "ftyp" box naming one of their brands.
bool LooksLikeHeif(QByteArrayView head);

// The primary picture of a HEIF file, through libheif: turned and mirrored as the file says and
// in sRGB. The container is read first and the picture's size checked against the pixel and
// memory bounds (as for a file `fit` asks to be shrunk to) before any pixel is decoded.
RasterResult DecodeHeif(QByteArrayView data, const CancelFlag* cancel = nullptr, QSize fit = {});

}  // namespace vp::controls::image
