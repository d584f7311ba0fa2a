// Any bytes: the PCX decoder gives a picture or a failure status, never a fault, and the same
// result whether the bytes are in memory or read from a device a few at a time.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "media/image/PcxCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const RasterResult r = DecodePcx(bytes);
  if ((r.status == LoadOk) != !r.image.isNull()) std::abort();
  if (r.status == LoadOk && !LooksLikePcx(bytes)) std::abort();
  QByteArray copy = bytes.toByteArray();
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  DeviceSource source(buffer, copy.size(), 7);
  const RasterResult pieces = DecodePcx(source);
  if (pieces.status != r.status || pieces.image != r.image) std::abort();
  return 0;
}
