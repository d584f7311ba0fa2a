// Any bytes as an EXIF block, and as the chunks of a PNG or WebP file: the orientation is one of
// the eight, never a read past the block.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "media/image/ExifOrientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const int o = ExifOrientation(bytes);
  if (o < 1 || o > 8) std::abort();
  QByteArray copy = bytes.toByteArray();
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  for (const PictureFormat f : {PictureFormat::Png, PictureFormat::Webp}) {
    const int c = ExifOrientation(ContainerExif(f, buffer));
    if (c < 1 || c > 8 || buffer.pos() != 0) std::abort();
  }
  return 0;
}
