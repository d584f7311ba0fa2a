#pragma once
#include <QByteArrayView>

#include "ByteSource.h"
#include "DecodeResult.h"

namespace vp::controls::image {

// True when `data` starts with a plausible Truevision TGA header. TGA has no signature, so this
// is checked after every format that has one.
bool LooksLikeTga(QByteArrayView data);

// Decodes a TGA picture: colour-mapped, true-colour (15, 16, 24 and 32 bits) and grey (with or
// without alpha), uncompressed or run-length coded, with either origin, with or without the
// version-2 footer. Truncated or inconsistent data gives -6, a picture too large -7 (also one
// that would take more than the memory bound when it is then shrunk to `fit`), a cancel -8.
RasterResult DecodeTga(ByteSource& source, const CancelFlag* cancel = nullptr, QSize fit = {});
RasterResult DecodeTga(QByteArrayView data, const CancelFlag* cancel = nullptr, QSize fit = {});

}  // namespace vp::controls::image
