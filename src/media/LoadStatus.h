#pragma once

namespace vp::controls {

// Load results of the image control, numbered as its callers know them.
enum LoadStatusCode {
  LoadOk = 0,
  LoadNotFound = -1,
  LoadUnknownType = -2,
  LoadLockFailed = -3,
  LoadDitherFailed = -4,
  LoadQuantizeFailed = -5,
  LoadReadError = -6,
  LoadNoMemory = -7,
  LoadCancelled = -8,
};

}  // namespace vp::controls
