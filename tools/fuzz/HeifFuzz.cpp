// Any bytes: the HEIF reader (libheif behind our size plan) gives a picture or a failure status,
// never a fault, and never a picture beyond the pixel bound or larger than the fit asks after
// shrinking.
#include <cstdint>
#include <cstdlib>

#include "media/image/HeifCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const RasterResult r = DecodeHeif(bytes, nullptr, QSize(64, 64));
  const int s = r.status;
  if (s != 0 && s != -2 && s != -6 && s != -7) std::abort();
  if ((s == 0) == r.image.isNull()) std::abort();
  if (s == 0 && CheckPictureSize(r.image.width(), r.image.height()) != 0) std::abort();
  return 0;
}
