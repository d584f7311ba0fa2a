/*
 * Adds up a decode's buffers by 64-bit arithmetic alone and compares the sum with a fixed bound.
 */
#include "DecodeBudget.h"

#include <algorithm>

#include "DecodeResult.h"

namespace vp::controls::image {
namespace {

int64_t ImageBytes(QSize size, QImage::Format format) {
  const int bits = std::max(1, int(QImage::toPixelFormat(format).bitsPerPixel()));
  // Rows round up to whole bytes: 10 pixels at 1 bit take 2 bytes.
  return (int64_t(size.width()) * bits + 7) / 8 * std::max(0, size.height());
}

// Smooth scaling takes these as they are; every other format is converted first.
bool ScalesAsItIs(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

int64_t PeakDecodeBytes(QSize decoded, QImage::Format format, QSize fit, int64_t decoderBytes) {
  if (decoded.isEmpty()) return decoderBytes;
  int64_t bytes = decoderBytes + ImageBytes(decoded, format);
  if (fit.isEmpty() || (decoded.width() <= fit.width() && decoded.height() <= fit.height())) return bytes;
  // The larger size counts: a 64-bit format adds 8 bytes a pixel, an 8-bit one 4.
  if (!ScalesAsItIs(format)) bytes += std::max(ImageBytes(decoded, QImage::Format_RGB32), ImageBytes(decoded, format));
  // The smaller ratio keeps the shape: 4000x3000 into 1000x1000 gives 0.25, then 1001x751, the
  // extra pixel covering a truncated fraction.
  const double f = std::min(double(fit.width()) / decoded.width(), double(fit.height()) / decoded.height());
  const QSize shrunk(int(decoded.width() * f) + 1, int(decoded.height() * f) + 1);
  return bytes + ImageBytes(shrunk, QImage::Format_ARGB32_Premultiplied);
}

int CheckDecodeBytes(int64_t peakBytes) { return peakBytes > kMaxDecodeBytes ? LoadNoMemory : LoadOk; }

}  // namespace vp::controls::image
