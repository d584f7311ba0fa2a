#pragma once
#include <QImage>
#include <QSize>
#include <cstdint>

namespace vp::controls::image {

// A decode that would hold more than this at once is refused (-7) before it begins.
inline constexpr int64_t kMaxDecodeBytes = int64_t(512) << 20;

// The bytes a decode holds at its peak: what the decoder keeps for itself (`decoderBytes`), the
// picture as decoded (`decoded` pixels in `format`) and, when it is shrunk to `fit`, the shrunk
// copy and, for a format that is not scaled as it is, a 32-bit copy at the decoded size.
int64_t PeakDecodeBytes(QSize decoded, QImage::Format format, QSize fit, int64_t decoderBytes = 0);

// 0, or -7 when `peakBytes` is beyond the bound.
int CheckDecodeBytes(int64_t peakBytes);

}  // namespace vp::controls::image
