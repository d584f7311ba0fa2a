#include "TgaWriter.h"

#include "ByteWriter.h"

namespace vp::demo {
namespace {

void Pixel(ByteWriter& w, QRgb c) {
  w.U8(uint8_t(qBlue(c)));
  w.U8(uint8_t(qGreen(c)));
  w.U8(uint8_t(qRed(c)));
}

// Packets of up to 128 pixels, never across a row: a repeated pixel, or a stretch of raw ones.
void EncodeRow(ByteWriter& w, const QRgb* px, int width) {
  for (int x = 0; x < width;) {
    int run = 1;
    while (x + run < width && run < 128 && px[x + run] == px[x]) ++run;
    if (run > 1) {
      w.U8(uint8_t(0x80 | (run - 1)));
      Pixel(w, px[x]);
      x += run;
      continue;
    }
    int raw = 1;
    while (x + raw < width && raw < 128 && px[x + raw] != px[x + raw - 1]) ++raw;
    if (x + raw < width && raw > 1) --raw;  // leave the start of the next run to it
    w.U8(uint8_t(raw - 1));
    for (int i = 0; i < raw; ++i) Pixel(w, px[x + i]);
    x += raw;
  }
}

}  // namespace

QByteArray WriteTga(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  ByteWriter w;
  w.U8(0);   // no image id
  w.U8(0);   // no colour map
  w.U8(10);  // run-length coded true colour
  w.Zeros(5);
  w.U16(0);
  w.U16(0);
  w.U16(uint16_t(image.width()));
  w.U16(uint16_t(image.height()));
  w.U8(24);
  w.U8(0x20);  // first row at the top
  for (int y = 0; y < image.height(); ++y)
    EncodeRow(w, reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width());
  // The TGA 2.0 footer, so that readers know the version.
  w.U32(0);
  w.U32(0);
  w.Raw(QByteArray("TRUEVISION-XFILE.", 18));
  return w.Take();
}

}  // namespace vp::demo
