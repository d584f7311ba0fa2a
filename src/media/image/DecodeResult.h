#pragma once
#include <QImage>
#include <QSize>
#include <atomic>
#include <cstdint>

#include "media/LoadStatus.h"

namespace vp::controls::image {

// Load results are the image control's own statuses.
using ::vp::controls::LoadStatusCode;
using enum ::vp::controls::LoadStatusCode;

// Pictures above this many pixels are refused before anything of their size is allocated.
inline constexpr int64_t kMaxPicturePixels = 256LL * 1000 * 1000;

// The status a picture of this size gets before decoding: 0, or -6 for an empty or negative
// size, or -7 when it exceeds the bound.
inline int CheckPictureSize(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return LoadReadError;
  if (width > kMaxPicturePixels / height) return LoadNoMemory;
  return LoadOk;
}

// Set from another thread to ask a running decode to stop; the decoder then gives -8.
using CancelFlag = std::atomic<bool>;

inline bool Cancelled(const CancelFlag* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

// What a raster codec of our own gives back.
struct RasterResult {
  QImage image;
  int status = LoadReadError;
};

}  // namespace vp::controls::image
