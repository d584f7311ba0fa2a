/*
 * Builds each file in memory and returns its bytes, so the claimed sizes cost nothing here and
 * nothing is written to disk. The GIF, TIFF and BMP are put together field by field through
 * PutLittle. The JPEGs start from a real picture encoded by Qt and are then patched or padded, and
 * the metafile goes through MetafileWriter.
 */
#include "PictureBombs.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include "ImageWriters.h"

namespace vp::tools {
namespace {

// Appends the low `bytes` bytes of `v`, lowest first, and drops the rest: 0x0400 in two bytes
// becomes 00 04.
void PutLittle(QByteArray& out, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray Jpeg(bool progressive) {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(qRgb(200, 60, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  writer.write(picture);
  return bytes;
}

}  // namespace

QByteArray GifWithScreen(int width, int height) {
  // The literals below that hold zero bytes are given with their length, since a plain C string
  // would end at the first zero.
  QByteArray gif("GIF89a");
  PutLittle(gif, quint32(width), 2);
  PutLittle(gif, quint32(height), 2);
  gif.append(QByteArray("\x80\x00\x00", 3));              // a global table of two colours
  gif.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
  gif.append(QByteArray("\x2C\0\0\0\0\x01\0\x01\0\0", 10));  // one frame of 1x1 at the corner
  gif.append(QByteArray("\x02\x02\x44\x01\x00\x3B", 6));    // its pixel, the trailer
  return gif;
}

QByteArray ProgressiveJpegClaiming(int width, int height) {
  QByteArray jpeg = Jpeg(true);
  // FF C2 opens a progressive frame header. After the marker come two bytes of length and one of
  // precision, so the height starts at +5 and the width at +7, high byte first.
  const qsizetype frame = jpeg.indexOf("\xFF\xC2");
  if (frame < 0) return {};
  jpeg[frame + 5] = char(height >> 8);
  jpeg[frame + 6] = char(height & 0xFF);
  jpeg[frame + 7] = char(width >> 8);
  jpeg[frame + 8] = char(width & 0xFF);
  return jpeg;
}

QByteArray PackBitsTiffClaiming(int width, int height) {
  struct Entry {
    quint16 tag, type;
    quint32 value;
  };
  const QByteArray strip = QByteArray::fromHex("8100").repeated(8);
  // The strip follows the 8-byte header, the entry count, ten entries of 12 bytes and the 4-byte
  // link to the next directory: 134. A new entry changes this sum and the count written below.
  const quint32 stripAt = 8 + 2 + 10 * 12 + 4;
  const Entry entries[] = {{256, 4, quint32(width)}, {257, 4, quint32(height)}, {258, 3, 8}, {259, 3, 32773},
                           {262, 3, 2}, {273, 4, stripAt}, {277, 3, 3}, {278, 4, quint32(height)},
                           {279, 4, quint32(strip.size())}, {284, 3, 1}};
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  PutLittle(tiff, 10, 2);
  for (const Entry& e : entries) {
    PutLittle(tiff, e.tag, 2);
    PutLittle(tiff, e.type, 2);
    PutLittle(tiff, 1, 4);
    PutLittle(tiff, e.value, 4);
  }
  PutLittle(tiff, 0, 4);
  return tiff + strip;
}

QByteArray BmpHeaders(int width, int height, int bits) {
  const int colours = bits <= 8 ? 1 << bits : 0;
  const quint32 offset = 14 + 40 + 4 * colours;
  // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, hence 8 words or 32
  // bytes. The product is taken in 64 bits so that a huge width does not overflow.
  const quint32 stride = quint32((qint64(width) * bits + 31) / 32 * 4);
  QByteArray bmp("BM");
  PutLittle(bmp, offset + stride * quint32(height), 4);
  PutLittle(bmp, 0, 4);
  PutLittle(bmp, offset, 4);
  for (const quint32 v : {40u, quint32(width), quint32(height)}) PutLittle(bmp, v, 4);
  PutLittle(bmp, 1, 2);
  PutLittle(bmp, quint32(bits), 2);
  for (const quint32 v : {0u, stride * quint32(height), 2835u, 2835u, quint32(colours), 0u}) PutLittle(bmp, v, 4);
  for (int i = 0; i < colours; ++i) PutLittle(bmp, quint32(i * 0x010101 % 0x1000000), 4);
  return bmp;
}

QByteArray JpegWithComments(int count) {
  const QByteArray jpeg = Jpeg(false);
  // The comments go between the two-byte start marker and the rest. Each is four bytes long, its
  // length field of 2 counting only itself.
  return jpeg.left(2) + QByteArray::fromHex("FFFE0002").repeated(count) + jpeg.mid(2);
}

QByteArray CrissCrossPolygonMetafile(int points, int penWidth) {
  QByteArray polygon;
  const auto put = [&](int v) { polygon.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  put(points);
  // Seeded with the point count, so the same count gives the same polygon on each run.
  QRandomGenerator random(points);
  for (int i = 0; i < 2 * points; ++i) put(int(random.bounded(1000)));
  MetafileWriter w;
  w.Record(0x020B, {0, 0})                    // window origin
      .Record(0x020C, {1000, 1000})           // window extent
      .Record(0x02FA, {0, penWidth, 0, 0x00FF, 0})  // a red pen
      .Record(0x012D, {0})
      .Record(0x02FC, {0, 0x8000, 0, 0})      // a dark green brush
      .Record(0x012D, {1})
      .Record(0x0324, polygon);
  return w.Placeable(QRect(0, 0, 1000, 1000), 100);
}

}  // namespace vp::tools
