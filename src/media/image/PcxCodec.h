#pragma once
#include <QByteArrayView>

#include "ByteSource.h"
#include "DecodeResult.h"

namespace vp::controls::image {

// True when `data` starts with a plausible PCX header.
bool LooksLikePcx(QByteArrayView data);

// Decodes a ZSoft PCX picture: 1-, 2- and 4-bit palette pictures in one or more bit planes,
// 8-bit palette and grey, and 24- or 32-bit colour in byte planes, run-length coded or not.
// Truncated or inconsistent data gives -6, a picture too large -7 (also one that would take
// more than the memory bound when it is then shrunk to `fit`), a cancel -8.
RasterResult DecodePcx(ByteSource& source, const CancelFlag* cancel = nullptr, QSize fit = {});
RasterResult DecodePcx(QByteArrayView data, const CancelFlag* cancel = nullptr, QSize fit = {});

}  // namespace vp::controls::image
