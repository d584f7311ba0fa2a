#include "ExifOrientation.h"

#include <QTransform>

namespace vp::controls::image {
namespace {

// A file with more chunks than this is not searched further: real ones have a few dozen.
constexpr int kMaxChunks = 4096;
// An EXIF block larger than this is not read (it is metadata, not pixels).
constexpr qint64 kMaxExifBytes = 1 << 20;

uint32_t Number(QByteArrayView b, qsizetype at, int size, bool big) {
  if (at < 0 || at + size > b.size()) return 0;
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | uint8_t(b[at + (big ? i : size - 1 - i)]);
  return v;
}

QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 count) {
  if (offset < 0 || !device.seek(offset)) return {};
  return device.read(count);
}

// The data of the first chunk of type `wanted`, walking the chunks from `at`. PNG: length
// (big-endian), type, data, CRC. WebP (RIFF): type, length (little-endian), data padded to an
// even length.
QByteArray ChunkData(QIODevice& device, qint64 at, QByteArrayView wanted, bool png) {
  for (int i = 0; i < kMaxChunks; ++i) {
    const QByteArray head = ReadAt(device, at, 8);
    if (head.size() < 8) return {};
    const qint64 length = png ? Number(head, 0, 4, true) : Number(head, 4, 4, false);
    const QByteArrayView type = QByteArrayView(head).sliced(png ? 4 : 0, 4);
    if (type == wanted) return length <= kMaxExifBytes ? ReadAt(device, at + 8, length) : QByteArray();
    if (png && type == QByteArrayView("IEND")) return {};
    at += png ? 12 + length : 8 + length + (length & 1);
  }
  return {};
}

}  // namespace

int ExifOrientation(QByteArrayView exif) {
  if (exif.startsWith(QByteArrayView("Exif\0\0", 6))) exif = exif.sliced(6);
  if (exif.size() < 8) return 1;
  const bool big = exif.startsWith("MM");
  if (!big && !exif.startsWith("II")) return 1;
  const qsizetype ifd = Number(exif, 4, 4, big);
  const int entries = int(Number(exif, ifd, 2, big));
  for (int i = 0; i < entries; ++i) {
    const qsizetype e = ifd + 2 + qsizetype(i) * 12;
    if (e + 12 > exif.size()) break;
    if (Number(exif, e, 2, big) != 0x0112) continue;
    const uint32_t value = Number(exif, e + 8, 2, big);  // a SHORT, kept in the entry
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

QByteArray ContainerExif(PictureFormat format, QIODevice& device) {
  QByteArray exif;
  if (format == PictureFormat::Png) exif = ChunkData(device, 8, "eXIf", true);
  if (format == PictureFormat::Webp) exif = ChunkData(device, 12, "EXIF", false);
  device.seek(0);
  return exif;
}

QImageIOHandler::Transformations OrientationTransformations(int orientation) {
  using T = QImageIOHandler::Transformation;
  static const QImageIOHandler::Transformations kTable[] = {
      T::TransformationNone,          T::TransformationNone,           T::TransformationMirror,
      T::TransformationRotate180,     T::TransformationFlip,           T::TransformationFlipAndRotate90,
      T::TransformationRotate90,      T::TransformationMirrorAndRotate90, T::TransformationRotate270,
  };
  return orientation >= 1 && orientation <= 8 ? kTable[orientation] : T::TransformationNone;
}

QImage Oriented(QImage image, QImageIOHandler::Transformations t) {
  // Mirroring and flipping come before the quarter turn clockwise.
  const bool mirror = t & QImageIOHandler::TransformationMirror, flip = t & QImageIOHandler::TransformationFlip;
  if (mirror || flip) image = image.mirrored(mirror, flip);
  if (t & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}

}  // namespace vp::controls::image
