#include "PcxWriter.h"

#include "ByteWriter.h"

namespace vp::demo {
namespace {

// Runs of up to 63 equal bytes; a single byte with both top bits set must be a run of one.
void EncodeLine(ByteWriter& w, const QByteArray& line) {
  const int n = int(line.size());
  for (int i = 0; i < n;) {
    const uint8_t v = uint8_t(line[i]);
    int run = 1;
    while (i + run < n && run < 63 && uint8_t(line[i + run]) == v) ++run;
    if (run > 1 || v >= 0xC0) w.U8(uint8_t(0xC0 | run));
    w.U8(v);
    i += run;
  }
}

}  // namespace

QByteArray WritePcx(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width(), height = image.height();
  const int bytesPerLine = (width + 1) & ~1;  // even, as the format wants

  ByteWriter w;
  w.U8(10);  // manufacturer
  w.U8(5);   // version 3.0 with palette information
  w.U8(1);   // run-length coding
  w.U8(8);   // bits per pixel and plane
  w.U16(0);
  w.U16(0);
  w.U16(uint16_t(width - 1));
  w.U16(uint16_t(height - 1));
  w.U16(96);
  w.U16(96);
  w.Zeros(48);  // 16-colour palette, unused
  w.U8(0);
  w.U8(3);  // planes: red, green, blue
  w.U16(uint16_t(bytesPerLine));
  w.U16(1);  // colour
  w.U16(uint16_t(width));
  w.U16(uint16_t(height));
  w.Zeros(54);

  for (int y = 0; y < height; ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int plane = 0; plane < 3; ++plane) {
      QByteArray line(bytesPerLine, '\0');
      for (int x = 0; x < width; ++x) {
        const QRgb c = px[x];
        line[x] = char(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c));
      }
      EncodeLine(w, line);
    }
  }
  return w.Take();
}

}  // namespace vp::demo
