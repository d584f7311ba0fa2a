#pragma once
#include <QIODevice>
#include <QSize>
#include <cstdint>

#include "PictureFormat.h"

namespace vp::controls::image {

// A JPEG with more markers than this (restart markers aside) is refused: real files have at
// most a few hundred, and the decoder's work grows with the square of their number.
inline constexpr int kMaxJpegMarkers = 4096;

// What decoding a picture will take, read from its header before the decoder is given it.
struct DecodePlan {
  // 0; -6 for a file the decoder is not to be given (a bitmap cut short, a JPEG with more
  // markers than kMaxJpegMarkers); -7 when the decode would take more than the memory bound.
  int status = 0;
  // What the decode holds at its peak, as far as the header tells (0 when it does not).
  int64_t peakBytes = 0;
};

// Reads `device` (open, at its start; left at its start) as a file of `format` that is to be
// decoded to fit `fit` (empty: at its natural size). Only the formats Qt decodes are planned
// (BMP, GIF, JPEG, PNG, TIFF, WebP); for others, and for headers it cannot read, the plan is 0 and
// the decoder has the say. The sizes are those the decoder will allocate: a GIF's whole
// logical screen, a progressive JPEG's coefficients, a compressed TIFF strip.
DecodePlan PlanDecode(PictureFormat format, QIODevice& device, QSize fit);

}  // namespace vp::controls::image
