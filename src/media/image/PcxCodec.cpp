#include "PcxCodec.h"

#include <QVector>
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ByteReader.h"
#include "ByteSource.h"
#include "DecodeBudget.h"
#include "StandardPalette.h"

namespace vp::controls::image {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kVgaPaletteSize = 769;  // marker byte 12 and 256 RGB triples at the end of the file

struct PcxHeader {
  int version = 0;
  bool runLength = false;
  int bitsPerPlane = 0;
  int planes = 0;
  int bytesPerLine = 0;
  int paletteInfo = 0;
  int width = 0;
  int height = 0;
};

// Reads and checks the fixed header; false when it cannot describe a picture we can draw.
bool ReadHeader(QByteArrayView data, PcxHeader& h) {
  ByteReader r(data);
  if (r.Byte(0) != 0x0A) return false;
  h.version = r.Byte(1);
  const int encoding = r.Byte(2);
  h.bitsPerPlane = r.Byte(3);
  const int xmin = r.Word(4), ymin = r.Word(6), xmax = r.Word(8), ymax = r.Word(10);
  h.planes = r.Byte(65);
  h.bytesPerLine = r.Word(66);
  h.paletteInfo = r.Word(68);
  if (!r.ok() || data.size() < kHeaderSize) return false;
  if (h.version > 5 || h.version == 1 || encoding > 1) return false;
  h.runLength = encoding == 1;
  h.width = xmax - xmin + 1;
  h.height = ymax - ymin + 1;
  const bool bitPlanes = (h.bitsPerPlane == 1 && h.planes >= 1 && h.planes <= 4) ||
                         (h.bitsPerPlane == 2 && h.planes >= 1 && h.planes <= 2) ||
                         (h.bitsPerPlane == 4 && h.planes == 1);
  const bool bytePlanes = h.bitsPerPlane == 8 && (h.planes == 1 || h.planes == 3 || h.planes == 4);
  if (!bitPlanes && !bytePlanes) return false;
  if (h.width <= 0 || h.height <= 0) return true;  // recognised, refused by the decoder
  // Each plane's line must hold the picture's width (some writers pad it to an even count).
  return int64_t(h.bytesPerLine) * 8 >= int64_t(h.width) * h.bitsPerPlane;
}

// The run-length (or plain) byte stream of the picture data, read piece by piece from the
// source. Runs may cross line ends: some writers do that, so the stream keeps its state from one
// line to the next.
class PcxStream {
 public:
  PcxStream(ByteSource& source, qsizetype begin, qsizetype end, bool runLength)
      : source_(source), base_(begin), limit_(end), runLength_(runLength) {}

  // Fills `count` bytes; false when the data ends first.
  bool Read(uint8_t* out, int count) {
    if (!runLength_) {
      while (count > 0) {
        if (p_ >= end_ && !More()) return false;
        const int n = int(std::min<qsizetype>(count, end_ - p_));
        std::memcpy(out, p_, size_t(n));
        p_ += n;
        out += n;
        count -= n;
      }
      return true;
    }
    if (run_ > 0) {  // a run begun on the line before
      const int n = std::min(run_, count);
      std::memset(out, value_, size_t(n));
      out += n;
      count -= n;
      run_ -= n;
    }
    while (count > 0) {
      count = Fast(out, count);
      if (count == 0) break;
      if (p_ >= end_ && !More()) return false;
      const uint8_t b = *p_++;
      if ((b & 0xC0) != 0xC0) {
        *out++ = b;
        --count;
        continue;
      }
      if (p_ >= end_ && !More()) return false;
      const uint8_t value = *p_++;
      const int length = b & 0x3F;
      const int n = std::min(length, count);
      std::memset(out, value, size_t(n));
      out += n;
      count -= n;
      run_ = length - n;
      value_ = value;
    }
    return true;
  }

 private:
  // Where the data and the line leave room for eight plain bytes and a whole run, no check is
  // needed byte by byte: plain bytes go eight at a time up to the first that starts a run (top
  // two bits set), and the run follows at once. Advances `out`; returns the bytes still wanted.
  int Fast(uint8_t*& out, int count) {
    const uint8_t* p = p_;  // kept here: stores through `out` could otherwise alias it
    const uint8_t* const end = end_;
    uint8_t* o = out;
    while (count >= 8 + 63 && end - p >= 8 + 2) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      std::memcpy(o, &v, 8);
      const uint64_t starts = v & (v << 1) & 0x8080808080808080ull;
      if (!starts) {
        p += 8;
        o += 8;
        count -= 8;
        continue;
      }
      const int plain = __builtin_ctzll(starts) / 8;
      const int length = p[plain] & 0x3F;
      const uint8_t value = p[plain + 1];
      p += plain + 2;
      o += plain;
      if (length == 1)
        *o = value;
      else
        std::memset(o, value, size_t(length));
      o += length;
      count -= plain + length;
    }
    p_ = p;
    out = o;
    return count;
  }

  // Moves on to the next piece of the data; false at its end.
  bool More() {
    const qsizetype at = base_ + (p_ - start_);
    if (at >= limit_) return false;
    const QByteArrayView piece = source_.Window(at, 1);
    if (piece.isEmpty()) return false;
    base_ = at;
    start_ = p_ = reinterpret_cast<const uint8_t*>(piece.data());
    end_ = start_ + std::min<qsizetype>(piece.size(), limit_ - at);
    return true;
  }

  ByteSource& source_;
  qsizetype base_;  // file offset of start_
  qsizetype limit_;
  bool runLength_;
  const uint8_t* start_ = nullptr;
  const uint8_t* p_ = nullptr;
  const uint8_t* end_ = nullptr;
  int run_ = 0;
  uint8_t value_ = 0;
};

QVector<QRgb> HeaderPalette(ByteReader& r, int colours) {
  QVector<QRgb> table(colours);
  for (int i = 0; i < colours; ++i)
    table[i] = qRgb(r.Byte(16 + 3 * i), r.Byte(17 + 3 * i), r.Byte(18 + 3 * i));
  return table;
}

bool AllBlack(const QVector<QRgb>& table) {
  return std::all_of(table.begin(), table.end(), [](QRgb c) { return (c & 0xFFFFFF) == 0; });
}

// The colours of a picture of up to 16 colours: the header's palette, or the standard one where
// the writer left it empty (version 3 files carry none). Two-colour pictures whose two entries
// are alike are plain black and white.
QVector<QRgb> SmallPalette(QByteArrayView header, const PcxHeader& h) {
  ByteReader r(header);
  const int colours = 1 << (h.bitsPerPlane * h.planes);
  QVector<QRgb> table = HeaderPalette(r, colours);
  if (colours == 2) {
    if ((table[0] & 0xFFFFFF) == (table[1] & 0xFFFFFF)) table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return table;
  }
  if (h.version == 3 || AllBlack(table)) {
    const QVector<QRgb> standard = StandardPalette16();
    std::copy(standard.begin(), standard.begin() + colours, table.begin());
  }
  return table;
}

// The 256 colours at the end of the file (after their marker byte), or a grey ramp when there
// are none.
QVector<QRgb> LargePalette(QByteArrayView palette) {
  QVector<QRgb> table(256);
  if (palette.isEmpty()) {
    for (int i = 0; i < 256; ++i) table[i] = qRgb(i, i, i);
    return table;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(palette.data()) + 1;
  for (int i = 0; i < 256; ++i) table[i] = qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
  return table;
}

// Builds the palette indexes of one line from its bit planes (plane 0 holds the lowest bits).
void PackBitPlanes(const uint8_t* line, const PcxHeader& h, uint8_t* out) {
  const int bits = h.bitsPerPlane;
  const int mask = (1 << bits) - 1;
  const int perByte = 8 / bits;
  std::memset(out, 0, size_t(h.width));
  for (int plane = 0; plane < h.planes; ++plane) {
    const uint8_t* src = line + plane * h.bytesPerLine;
    const int shift = plane * bits;
    for (int x = 0; x < h.width; ++x) {
      const int byte = src[x / perByte];
      const int value = (byte >> (8 - bits * (x % perByte + 1))) & mask;
      out[x] |= uint8_t(value << shift);
    }
  }
}

void PackColourPlanes(const uint8_t* line, const PcxHeader& h, QRgb* out) {
  const uint8_t* red = line;
  const uint8_t* green = line + h.bytesPerLine;
  const uint8_t* blue = line + 2 * h.bytesPerLine;
  if (h.planes == 4) {
    const uint8_t* alpha = line + 3 * h.bytesPerLine;
    for (int x = 0; x < h.width; ++x) out[x] = qRgba(red[x], green[x], blue[x], alpha[x]);
    return;
  }
  int x = 0;
#if defined(__SSE2__)
  // Sixteen pixels at a time: the planes' bytes interleaved into B, G, R, A order in memory.
  const __m128i opaque = _mm_set1_epi8(char(0xFF));
  for (; x + 16 <= h.width; x += 16) {
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
    const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
    const __m128i raLow = _mm_unpacklo_epi8(r, opaque), raHigh = _mm_unpackhi_epi8(r, opaque);
    auto* o = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, raLow));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, raLow));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
  }
#endif
  for (; x < h.width; ++x) out[x] = 0xFF000000u | (uint32_t(red[x]) << 16) | (uint32_t(green[x]) << 8) | blue[x];
}

}  // namespace

bool LooksLikePcx(QByteArrayView data) {
  PcxHeader h;
  return ReadHeader(data, h);
}

RasterResult DecodePcx(QByteArrayView data, const CancelFlag* cancel, QSize fit) {
  MemorySource source(data);
  return DecodePcx(source, cancel, fit);
}

RasterResult DecodePcx(ByteSource& source, const CancelFlag* cancel, QSize fit) {
  RasterResult result;
  const QByteArray header = source.Exactly(0, kHeaderSize).toByteArray();
  PcxHeader h;
  if (!ReadHeader(header, h)) return result;
  result.status = CheckPictureSize(h.width, h.height);
  if (result.status != LoadOk) return result;
  result.status = LoadReadError;

  const bool colour = h.bitsPerPlane == 8 && h.planes >= 3;
  const bool bytePalette = h.bitsPerPlane == 8 && h.planes == 1;
  // The 256-colour palette follows the picture data; the data must stop before it.
  QByteArray palette;
  if (bytePalette && source.size() >= kHeaderSize + kVgaPaletteSize) {
    palette = source.Exactly(source.size() - kVgaPaletteSize, kVgaPaletteSize).toByteArray();
    if (palette.isEmpty() || palette[0] != 12) palette.clear();
  }
  const qsizetype end = source.size() - (palette.isEmpty() ? 0 : kVgaPaletteSize);

  // A run codes at most 63 bytes: data too short for the picture is refused before the picture
  // is allocated, so a tiny file cannot claim a huge one.
  const int64_t needed = int64_t(h.bytesPerLine) * h.planes * h.height;
  const int64_t available = end - kHeaderSize;
  if (available < 0 || (h.runLength ? available * 63 : available) < needed) return result;

  const QImage::Format format =
      colour ? (h.planes == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32) : QImage::Format_Indexed8;
  if (CheckDecodeBytes(PeakDecodeBytes(QSize(h.width, h.height), format, fit)) != LoadOk) {
    result.status = LoadNoMemory;
    return result;
  }
  QImage image(h.width, h.height, format);
  if (image.isNull()) {
    result.status = LoadNoMemory;
    return result;
  }
  if (!colour) image.setColorTable(bytePalette ? LargePalette(palette) : SmallPalette(header, h));

  const int lineBytes = h.bytesPerLine * h.planes;
  std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
  PcxStream stream(source, kHeaderSize, end, h.runLength);
  for (int y = 0; y < h.height; ++y) {
    if ((y & 63) == 0 && Cancelled(cancel)) {
      result.status = LoadCancelled;
      return result;
    }
    uint8_t* out = image.scanLine(y);
    if (bytePalette) {
      // Indexes straight into the picture; the padding after the width goes to a scratch line.
      if (!stream.Read(out, h.width) || !stream.Read(line.data(), h.bytesPerLine - h.width)) return result;
      continue;
    }
    if (!stream.Read(line.data(), lineBytes)) return result;
    if (colour)
      PackColourPlanes(line.data(), h, reinterpret_cast<QRgb*>(out));
    else
      PackBitPlanes(line.data(), h, out);
  }
  result.image = image;
  result.status = LoadOk;
  return result;
}

}  // namespace vp::controls::image
