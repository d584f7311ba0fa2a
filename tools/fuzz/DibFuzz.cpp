// Any bytes: a bitmap without its file header is given one that Qt's BMP reader accepts or
// refuses, never one that points outside the data.
#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/image/DibFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QByteArray file = WrapHeaderlessDib(bytes);
  if (file.isEmpty()) return 0;
  if (!LooksLikeHeaderlessDib(bytes) || file.size() != qsizetype(size) + 14) std::abort();
  if (std::memcmp(file.constData() + 14, data, size) != 0) std::abort();
  uint32_t offset = 0;
  std::memcpy(&offset, file.constData() + 10, 4);
  if (offset > uint32_t(file.size())) std::abort();
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  const QSize s = reader.size();
  if (s.isValid() && qint64(s.width()) * s.height() > 4096 * 4096) return 0;  // keep runs quick
  (void)reader.read();
  return 0;
}
