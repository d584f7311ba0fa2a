/*
 * Builds PCX, TGA and Windows metafile files in memory and returns their bytes; nothing here
 * touches the disk. The two picture writers emit a header, then pixel data plain or in runs, then
 * an optional tail, with a layout argument choosing the variant. The metafile class gathers
 * records first; Plain then puts a header and an end record around them, and Placeable puts a
 * further header before that. All 16-bit fields go through the little-endian word helpers.
 */
#include "ImageWriters.h"

#include <vector>

namespace vp::tools {
namespace {

// Keeps just the low 16 bits, low byte first: 0x0300 becomes 00 03. Wider values are passed as two
// halves by the caller, low half first.
void PutWord(QByteArray& out, int v) {
  out.append(char(v & 0xFF));
  out.append(char((v >> 8) & 0xFF));
}

// Overwrites bytes that already exist, so at + 1 must lie inside the array.
void PutWordAt(QByteArray& out, int at, int v) {
  out[at] = char(v & 0xFF);
  out[at + 1] = char((v >> 8) & 0xFF);
}

// Codes a byte sequence with PCX runs (at most 63 bytes a run).
void PackPcx(const std::vector<uint8_t>& in, QByteArray& out) {
  for (size_t i = 0; i < in.size();) {
    size_t n = 1;
    while (i + n < in.size() && n < 63 && in[i + n] == in[i]) ++n;
    // A byte with both top bits set is read as a run count, so even a single such value needs a
    // count before it: C5 becomes C1 C5, while a lone 41 stays 41. A hundred equal bytes become
    // runs of 63 and 37, with counts FF and E5.
    if (n > 1 || (in[i] & 0xC0) == 0xC0) out.append(char(0xC0 | n));
    out.append(char(in[i]));
    i += n;
  }
}

void PutTgaPixel(QByteArray& out, QRgb c, int depth, bool alpha) {
  switch (depth) {
    case 15:
    case 16: {
      // Five bits a channel, red highest: pure red gives 0x7C00, or 0xFC00 when alpha is kept and
      // at least 128.
      const int v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3) | (alpha && qAlpha(c) >= 128 ? 0x8000 : 0);
      PutWord(out, v);
      break;
    }
    case 24:
      out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
      break;
    default:
      out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(alpha ? qAlpha(c) : 255));
  }
}

}  // namespace

QByteArray WritePcx(const QImage& picture, const PcxLayout& layout) {
  const int w = picture.width(), h = picture.height();
  const int bits = layout.bitsPerPlane;
  int bytesPerLine = (w * bits + 7) / 8;
  // PCX lines have an even length: 5 pixels at 8 bits take 5 bytes, rounded up to 6. The padding
  // stays zero.
  bytesPerLine += bytesPerLine % 2;
  QByteArray out(128, '\0');
  out[0] = 0x0A;
  out[1] = char(layout.version);
  out[2] = layout.runLength ? 1 : 0;
  out[3] = char(bits);
  // The header holds the last column and row, not the size: 720x480 is stored as 719 and 479.
  PutWordAt(out, 8, w - 1);
  PutWordAt(out, 10, h - 1);
  PutWordAt(out, 12, 72);
  PutWordAt(out, 14, 72);
  const bool indexed = picture.format() == QImage::Format_Indexed8;
  // The header has room for 16 colours of 3 bytes, at offsets 16 to 63, so such a picture must not
  // carry a longer colour table.
  if (indexed && bits * layout.planes <= 4)
    for (int i = 0; i < picture.colorCount(); ++i) {
      out[16 + 3 * i] = char(qRed(picture.color(i)));
      out[17 + 3 * i] = char(qGreen(picture.color(i)));
      out[18 + 3 * i] = char(qBlue(picture.color(i)));
    }
  out[65] = char(layout.planes);
  PutWordAt(out, 66, bytesPerLine);
  PutWordAt(out, 68, 1);

  std::vector<uint8_t> all;
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> line(size_t(bytesPerLine * layout.planes), 0);
    for (int p = 0; p < layout.planes; ++p)
      for (int x = 0; x < w; ++x) {
        uint8_t* plane = line.data() + p * bytesPerLine;
        if (indexed) {
          // Each plane takes its own bits of the index: with 1 bit and 4 planes, index 10 puts 0,
          // 1, 0, 1 into planes 0 to 3.
          const int v = (picture.pixelIndex(x, y) >> (p * bits)) & ((1 << bits) - 1);
          const int perByte = 8 / bits;
          // The leftmost pixel takes the highest bits: at 2 bits a pixel, value 3 at x = 1 is
          // shifted by 4 and adds 0x30.
          plane[x / perByte] |= uint8_t(v << (8 - bits * (x % perByte + 1)));
        } else {
          const QRgb c = picture.pixel(x, y);
          // One whole byte per pixel and plane, so pictures without a colour table need 8 bits per
          // plane.
          plane[x] = uint8_t(p == 0 ? qRed(c) : p == 1 ? qGreen(c) : p == 2 ? qBlue(c) : qAlpha(c));
        }
      }
    if (!layout.runLength) {
      out.append(reinterpret_cast<const char*>(line.data()), qsizetype(line.size()));
    } else if (layout.runsCrossLines) {
      all.insert(all.end(), line.begin(), line.end());
    } else {
      PackPcx(line, out);
    }
  }
  // Packing all lines in one go lets a run pass from one line to the next. Without run coding the
  // buffer is empty and this adds nothing.
  if (layout.runsCrossLines) PackPcx(all, out);
  if (indexed && bits == 8) {
    // The value 12 marks the 256-colour table that ends the file; missing entries are filled with
    // black.
    out.append(char(12));
    for (int i = 0; i < 256; ++i) {
      const QRgb c = i < picture.colorCount() ? picture.color(i) : 0;
      out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
  }
  return out;
}

QByteArray WriteTga(const QImage& picture, const TgaLayout& layout) {
  // Types 9, 10 and 11 are the run-coded forms of 1, 2 and 3, so the low three bits give the kind
  // of pixel.
  const bool mapped = (layout.type & 7) == 1;
  const bool grey = (layout.type & 7) == 3;
  const bool rle = layout.type >= 9;
  const bool alpha = layout.alphaBits > 0;
  QByteArray out;
  out.append(char(layout.idLength));
  out.append(char(mapped ? 1 : 0));
  out.append(char(layout.type));
  PutWord(out, mapped ? layout.mapFirst : 0);
  PutWord(out, mapped ? picture.colorCount() : 0);
  out.append(char(mapped ? layout.mapBits : 0));
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, picture.width());
  PutWord(out, picture.height());
  out.append(char(layout.depth));
  out.append(char(layout.alphaBits | (layout.rightToLeft ? 0x10 : 0) | (layout.topToBottom ? 0x20 : 0)));
  out.append(QByteArray(layout.idLength, 'i'));
  if (mapped)
    for (int i = 0; i < picture.colorCount(); ++i) PutTgaPixel(out, picture.color(i), layout.mapBits, alpha);

  // Pixels in file order, each as its bytes.
  std::vector<QByteArray> pixels;
  for (int row = 0; row < picture.height(); ++row) {
    // Without topToBottom the bottom row comes first; the descriptor byte above must tell the same
    // order.
    const int y = layout.topToBottom ? row : picture.height() - 1 - row;
    for (int col = 0; col < picture.width(); ++col) {
      const int x = layout.rightToLeft ? picture.width() - 1 - col : col;
      QByteArray p;
      if (mapped) {
        // Stored indexes count from mapFirst: index 3 with mapFirst 10 is written as 13. At depth
        // 8 the sum must stay within 255.
        const int index = picture.pixelIndex(x, y) + layout.mapFirst;
        if (layout.depth == 8) p.append(char(index));
        else PutWord(p, index);
      } else if (grey) {
        const QRgb c = picture.pixel(x, y);
        p.append(char(qGray(c)));
        if (layout.depth == 16) p.append(char(alpha ? qAlpha(c) : 255));
      } else {
        PutTgaPixel(p, picture.pixel(x, y), layout.depth, alpha);
      }
      pixels.push_back(p);
    }
  }
  if (!rle) {
    for (const QByteArray& p : pixels) out.append(p);
  } else {
    // Runs of equal pixels and raw packets, both free to run on into the next line.
    for (size_t i = 0; i < pixels.size();) {
      size_t n = 1;
      while (i + n < pixels.size() && n < 128 && pixels[i + n] == pixels[i]) ++n;
      if (n > 1) {
        // The low seven bits hold the count less one, hence the limit of 128: five equal pixels
        // give 0x84 and one pixel.
        out.append(char(0x80 | (n - 1)));
        out.append(pixels[i]);
        i += n;
        continue;
      }
      // Stops at the first pixel equal to the one before it, so a raw packet takes in the first
      // pixel of a following run: A B C C C becomes raw A B C, then a run of two C.
      size_t raw = 1;
      while (i + raw < pixels.size() && raw < 128 && pixels[i + raw] != pixels[i + raw - 1]) ++raw;
      out.append(char(raw - 1));
      for (size_t k = 0; k < raw; ++k) out.append(pixels[i + k]);
      i += raw;
    }
  }
  if (layout.footer) {
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, 0);
    out.append("TRUEVISION-XFILE.", 17).append('\0');
  }
  return out;
}

MetafileWriter& MetafileWriter::Record(int function, std::initializer_list<int> words) {
  QByteArray parameters;
  for (int v : words) PutWord(parameters, v);
  return Record(function, parameters);
}

MetafileWriter& MetafileWriter::Record(int function, const QByteArray& parameters) {
  QByteArray p = parameters;
  if (p.size() % 2) p.append('\0');
  // The size counts 16-bit words and includes the three words of size and function: 5 parameter
  // bytes are padded to 6, giving 6 words.
  const int size = 3 + int(p.size()) / 2;
  PutWord(records_, size & 0xFFFF);
  PutWord(records_, size >> 16);
  PutWord(records_, function);
  records_.append(p);
  if ((function & 0xFF) >= 0xF0 || function == 0x0142) ++objects_;  // the Create records
  return *this;
}

QByteArray MetafileWriter::Plain() const {
  QByteArray file;
  // The closing record is three words long with function 0. It is added to the result only, so
  // more records can follow a call to Plain. The explicit length is needed because the text
  // contains zero bytes.
  const QByteArray end("\x03\0\0\0\0\0", 6);
  // Also in words, with the 18-byte header: no records gives (18 + 6) / 2 = 12.
  const int total = (18 + int(records_.size() + end.size())) / 2;
  for (int v : {1, 9, 0x0300, total & 0xFFFF, total >> 16, objects_, 8, 0, 0}) PutWord(file, v);
  return file + records_ + end;
}

QByteArray MetafileWriter::Placeable(QRect frame, int unitsPerInch) const {
  QByteArray header;
  // QRect's right and bottom are the last pixels inside, so 1 is added to get the outer edges: a
  // width of 100 from 0 gives 100.
  for (int v : {0xCDD7, 0x9AC6, 0, frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1, unitsPerInch, 0, 0})
    PutWord(header, v);
  int checksum = 0;
  // XORs the ten words written so far. The casts to uint8_t keep bytes from 0x80 up from being
  // sign-extended into the sum.
  for (int i = 0; i < 20; i += 2) checksum ^= uint8_t(header[i]) | (uint8_t(header[i + 1]) << 8);
  PutWord(header, checksum);
  return header + Plain();
}

}  // namespace vp::tools
