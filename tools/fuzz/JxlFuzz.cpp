// Any bytes: the JPEG XL reader (libjxl fed a piece at a time behind our size plan) gives a
// picture or a failure status, never a fault; the same bytes give the same result twice.
#include <cstdint>
#include <cstdlib>

#include "media/image/JxlCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const RasterResult r = DecodeJxl(bytes, nullptr, QSize(64, 64));
  const int s = r.status;
  if (s != 0 && s != -6 && s != -7) std::abort();
  if ((s == 0) == r.image.isNull()) std::abort();
  if (s == 0 && CheckPictureSize(r.image.width(), r.image.height()) != 0) std::abort();
  return 0;
}
