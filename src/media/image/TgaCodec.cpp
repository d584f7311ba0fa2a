/*
 * Decodes TGA pictures, colour-mapped, true-colour or grey, into a 32-bit QImage one line at a
 * time. The header is checked first, then the picture's size and whether the data could hold that
 * many pixels, and only then is the image allocated. Whether alpha counts is settled before the
 * colour map is read, as both the map and the image format depend on it. Lines then come straight
 * from the source or through the run-length stream, are converted to ARGB and are placed in the
 * order the header gives.
 */
#include "TgaCodec.h"

#include <QVector>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ByteReader.h"
#include "ByteSource.h"
#include "DecodeBudget.h"

namespace vp::controls::image {
namespace {

constexpr int kHeaderSize = 18;
constexpr int kFooterSize = 26;
// Compared with sizeof, so the terminating zero counts: 18 bytes that start at byte 8 and end the
// 26-byte footer exactly.
constexpr char kFooterSignature[] = "TRUEVISION-XFILE.";

enum class Kind { ColourMapped, TrueColour, Grey };

struct TgaHeader {
  int idLength = 0;
  bool hasMap = false;
  Kind kind = Kind::TrueColour;
  bool runLength = false;
  int mapFirst = 0;
  int mapLength = 0;
  int mapBits = 0;
  int width = 0;
  int height = 0;
  int depth = 0;
  int alphaBits = 0;
  bool rightToLeft = false;
  bool topToBottom = false;

  // Rounds up to whole bytes, so a 15-bit pixel takes (15 + 7) / 8 = 2.
  int PixelBytes() const { return (depth + 7) / 8; }
  int MapEntryBytes() const { return (mapBits + 7) / 8; }
  // An id of 10 bytes and a map of 256 entries of 24 bits put the pixels at 18 + 10 + 768 = 796.
  qsizetype DataOffset() const { return kHeaderSize + idLength + (hasMap ? qsizetype(mapLength) * MapEntryBytes() : 0); }
};

bool ValidColourBits(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

bool ReadHeader(QByteArrayView data, TgaHeader& h) {
  ByteReader r(data);
  h.idLength = r.Byte(0);
  const int mapType = r.Byte(1);
  const int type = r.Byte(2);
  h.mapFirst = r.Word(3);
  h.mapLength = r.Word(5);
  h.mapBits = r.Byte(7);
  h.width = r.Word(12);
  h.height = r.Word(14);
  h.depth = r.Byte(16);
  const int descriptor = r.Byte(17);
  // The fields are fetched without single checks; r.ok() is asked once here, before any of them
  // decides anything.
  if (!r.ok() || mapType > 1) return false;
  h.hasMap = mapType == 1;
  h.runLength = type >= 9;
  switch (type & 7) {
    case 1: h.kind = Kind::ColourMapped; break;
    case 2: h.kind = Kind::TrueColour; break;
    case 3: h.kind = Kind::Grey; break;
    default: return false;
  }
  // The mask above lets other values through, for example 17 & 7 = 1, so the full type is compared
  // as well.
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  // Applies to a true-colour or grey picture that carries a map too: its entries go unused, but
  // their size still moves DataOffset.
  if (h.hasMap && (!ValidColourBits(h.mapBits) || h.mapLength == 0)) return false;
  h.alphaBits = descriptor & 0x0F;
  h.rightToLeft = descriptor & 0x10;
  h.topToBottom = descriptor & 0x20;
  if (descriptor & 0xC0) return false;  // interleaved lines: never written in practice
  switch (h.kind) {
    case Kind::ColourMapped: return h.hasMap && (h.depth == 8 || h.depth == 16);
    case Kind::TrueColour: return ValidColourBits(h.depth);
    case Kind::Grey: return h.depth == 8 || h.depth == 16;
  }
  return false;
}

// The attribute type of the version-2 extension area, or -1 where the file has none:
// 0 to 2 say the alpha channel holds nothing, 3 plain alpha, 4 premultiplied alpha.
int ExtensionAlphaType(ByteSource& source) {
  if (source.size() < kHeaderSize + kFooterSize) return -1;
  const QByteArray footer = source.Exactly(source.size() - kFooterSize, kFooterSize).toByteArray();
  if (footer.size() != kFooterSize || std::memcmp(footer.constData() + 8, kFooterSignature, sizeof kFooterSignature) != 0)
    return -1;
  const qsizetype offset = ByteReader(footer).Dword(0);
  const QByteArray extension = source.Exactly(offset, 495).toByteArray();
  ByteReader r(extension);
  // An offset inside the header, zero included, means there is no extension area. The type is the
  // last of the area's 495 bytes, hence the test of the length it states.
  if (offset < kHeaderSize || extension.isEmpty() || r.Word(0) < 495) return -1;
  return r.Byte(494);
}

// One pixel of 15 to 32 bits in the file's byte order, as ARGB.
inline QRgb ColourPixel(const uint8_t* p, int bytes, bool alpha) {
  switch (bytes) {
    case 2: {
      const int v = p[0] | (p[1] << 8);
      const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // Repeating the top three bits at the bottom spreads 0 to 31 over 0 to 255: 31 gives 248 | 7
      // = 255 and 16 gives 128 | 4 = 132. The top bit of the pixel is its whole alpha, on or off.
      return qRgba((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2),
                   !alpha || (v & 0x8000) ? 255 : 0);
    }
    case 3: return qRgb(p[2], p[1], p[0]);
    default: return qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
  }
}

// Keeps a reference to the header, which must outlive it. `alpha` has to be the value the image
// format was chosen by, and `map` is filled for colour-mapped pictures only.
struct Converter {
  const TgaHeader& h;
  bool alpha;
  QVector<QRgb> map;

  // Converts one line of pixels from the file's layout into ARGB.
  void Line(const uint8_t* src, QRgb* out) const {
    const int n = h.width;
    switch (h.kind) {
      case Kind::ColourMapped: {
        const int bytes = h.PixelBytes();
        for (int x = 0; x < n; ++x) {
          // The stored map begins at index mapFirst: with mapFirst 16, pixel value 20 takes
          // map[4]. Values before or past the stored entries become black instead of reading
          // outside the map.
          const int index = (bytes == 1 ? src[x] : src[2 * x] | (src[2 * x + 1] << 8)) - h.mapFirst;
          out[x] = index >= 0 && index < map.size() ? map[index] : qRgb(0, 0, 0);
        }
        return;
      }
      case Kind::Grey:
        if (h.depth == 8) {
          for (int x = 0; x < n; ++x) out[x] = qRgb(src[x], src[x], src[x]);
        } else {
          for (int x = 0; x < n; ++x) out[x] = qRgba(src[2 * x], src[2 * x], src[2 * x], alpha ? src[2 * x + 1] : 255);
        }
        return;
      case Kind::TrueColour:
        // 32-bit pixels without alpha must not be copied as they are; they go through ColourPixel
        // below, which sets their top byte to 255.
        if (h.depth == 32 && alpha) {
          std::memcpy(out, src, size_t(n) * 4);  // BGRA in the file is ARGB32 in memory
        } else if (h.depth == 24) {
          for (int x = 0; x < n; ++x, src += 3) out[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
        } else {
          const int bytes = h.PixelBytes();
          for (int x = 0; x < n; ++x, src += bytes) out[x] = ColourPixel(src, bytes, alpha);
        }
        return;
    }
  }
};

// The run-length coded pixel stream, read piece by piece from the source. Packets may run on
// from one line into the next.
class RunLengthStream {
 public:
  RunLengthStream(ByteSource& source, qsizetype begin, int pixelBytes)
      : source_(source), at_(begin), bytes_(pixelBytes) {}

  // Fills `count` pixels; false when the data ends first.
  bool Read(uint8_t* out, int count) {
    while (count > 0) {
      // What is left of a packet stays in left_ between calls. With lines of 10 pixels, a packet
      // of 16 fills the first line and gives 6 to the second.
      if (left_ == 0 && !NextPacket()) return false;
      const int n = std::min(left_, count);
      if (repeat_) {
        for (int i = 0; i < n; ++i, out += bytes_) std::memcpy(out, value_, size_t(bytes_));
      } else {
        const qsizetype size = qsizetype(n) * bytes_;
        const QByteArrayView raw = source_.Exactly(at_, size);
        if (raw.isEmpty()) return false;
        std::memcpy(out, raw.data(), size_t(size));
        at_ += size;
        out += size;
      }
      left_ -= n;
      count -= n;
    }
    return true;
  }

 private:
  bool NextPacket() {
    const QByteArrayView head = source_.Exactly(at_, 1);
    if (head.isEmpty()) return false;
    ++at_;
    // The low seven bits hold the count less one, so a packet has 1 to 128 pixels and Read always
    // advances. 0x85 repeats one pixel 6 times; 0x05 is followed by 6 separate pixels.
    left_ = (uint8_t(head[0]) & 0x7F) + 1;
    repeat_ = uint8_t(head[0]) & 0x80;
    if (repeat_) {
      const QByteArrayView value = source_.Exactly(at_, bytes_);
      if (value.isEmpty()) return false;
      std::memcpy(value_, value.data(), size_t(bytes_));
      at_ += bytes_;
    }
    return true;
  }

  ByteSource& source_;
  qsizetype at_;
  int bytes_;
  int left_ = 0;
  bool repeat_ = false;
  // Four bytes are enough for the repeated pixel because ReadHeader accepts no depth above 32
  // bits.
  uint8_t value_[4] = {};
};

// `entries` must hold mapLength entries of MapEntryBytes each, since the loop does not check;
// DecodeTga asks the source for exactly that many.
QVector<QRgb> ReadColourMap(QByteArrayView entries, const TgaHeader& h, bool alpha) {
  QVector<QRgb> map(h.mapLength);
  const auto* p = reinterpret_cast<const uint8_t*>(entries.data());
  const int bytes = h.MapEntryBytes();
  for (int i = 0; i < h.mapLength; ++i, p += bytes) map[i] = ColourPixel(p, bytes, alpha);
  return map;
}

// Whether the file's alpha channel is meant as transparency.
bool UsesAlpha(int extension, const TgaHeader& h) {
  // An extension area that calls the alpha channel empty overrules the header's alpha bits.
  if (extension >= 0 && extension <= 2) return false;
  const int bits = h.kind == Kind::ColourMapped ? h.mapBits : h.depth;
  if (h.kind == Kind::Grey) return h.depth == 16 && (h.alphaBits > 0 || extension >= 3);
  // Without an extension area (-1) the header's alpha bits decide: 32-bit pixels with 8 alpha bits
  // are transparent, with 0 they are opaque. Types 3 and up turn alpha on even when the header
  // gives no bits.
  return (bits == 32 || bits == 16) && (h.alphaBits > 0 || extension >= 3);
}

// Writers that fill the alpha channel with zeros mean an opaque picture.
void MakeOpaqueIfAllClear(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 0) return;
  }
  // Changes only the format label and leaves the colours as stored; the loop then sets the top
  // byte, which RGB32 expects to be 0xFF.
  image.reinterpretAsFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000u;
  }
}

}  // namespace

// With no signature at the start to look for, this runs the same header check as DecodeTga. The
// picture's size is judged only when decoding.
bool LooksLikeTga(QByteArrayView data) {
  TgaHeader h;
  return ReadHeader(data, h);
}

RasterResult DecodeTga(QByteArrayView data, const CancelFlag* cancel, QSize fit) {
  MemorySource source(data);
  return DecodeTga(source, cancel, fit);
}

RasterResult DecodeTga(ByteSource& source, const CancelFlag* cancel, QSize fit) {
  RasterResult result;
  TgaHeader h;
  if (!ReadHeader(source.Exactly(0, kHeaderSize), h)) return result;
  result.status = CheckPictureSize(h.width, h.height);
  if (result.status != LoadOk) return result;
  // From here on an early return means damaged or short data, unless a branch sets another status
  // first.
  result.status = LoadReadError;
  if (h.DataOffset() > source.size()) return result;

  // A packet codes at most 128 pixels: data too short for the picture is refused before the
  // picture is allocated, so a tiny file cannot claim a huge one.
  const int64_t pixelCount = int64_t(h.width) * h.height;
  const int64_t available = source.size() - h.DataOffset();
  // The cheapest packet is a header byte and one pixel, and the last 128 make up for the division
  // rounding down. For 4000 bytes at 24 bits that is 1000 * 128 + 128 = 128128 pixels, so a 400 by
  // 400 picture (160000) is refused.
  const int64_t reachable = h.runLength ? available / (1 + h.PixelBytes()) * 128 + 128 : available / h.PixelBytes();
  if (reachable < pixelCount) return result;

  const int extension = ExtensionAlphaType(source);
  const bool alpha = UsesAlpha(extension, h);
  Converter convert{h, alpha, {}};
  if (h.kind == Kind::ColourMapped) {
    const QByteArrayView entries = source.Exactly(kHeaderSize + h.idLength, qsizetype(h.mapLength) * h.MapEntryBytes());
    if (entries.isEmpty()) return result;
    convert.map = ReadColourMap(entries, h, alpha);
  }

  const QImage::Format format = !alpha ? QImage::Format_RGB32
                                : extension == 4 ? QImage::Format_ARGB32_Premultiplied
                                                 : QImage::Format_ARGB32;
  // `fit` only enters this estimate; the image returned has the full size and the caller shrinks
  // it.
  if (CheckDecodeBytes(PeakDecodeBytes(QSize(h.width, h.height), format, fit)) != LoadOk) {
    result.status = LoadNoMemory;
    return result;
  }
  QImage image(h.width, h.height, format);
  if (image.isNull()) {
    result.status = LoadNoMemory;
    return result;
  }

  qsizetype at = h.DataOffset();
  const qsizetype lineBytes = qsizetype(h.width) * h.PixelBytes();
  RunLengthStream stream(source, at, h.PixelBytes());
  // Only coded lines need a buffer to be unpacked into; plain ones are converted directly from the
  // source's bytes.
  std::vector<uint8_t> line(h.runLength ? size_t(lineBytes) : 0);
  for (int row = 0; row < h.height; ++row) {
    if ((row & 63) == 0 && Cancelled(cancel)) {
      result.status = LoadCancelled;
      return result;
    }
    const uint8_t* src;
    if (h.runLength) {
      if (!stream.Read(line.data(), h.width)) return result;
      src = line.data();
    } else {
      const QByteArrayView raw = source.Exactly(at, lineBytes);
      if (raw.isEmpty()) return result;
      src = reinterpret_cast<const uint8_t*>(raw.data());
      at += lineBytes;
    }
    // Lines run from the bottom up unless the header says otherwise: in a picture 100 high, the
    // first line read goes to y = 99.
    const int y = h.topToBottom ? row : h.height - 1 - row;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    convert.Line(src, out);
    // Done after conversion, when a pixel is one QRgb, so the bytes within it keep their order.
    if (h.rightToLeft) std::reverse(out, out + h.width);
  }
  // As types 0 to 2 already turned alpha off, this reaches only files without an extension area.
  // Where the area declares real alpha, a wholly clear picture stays clear.
  if (alpha && extension < 3) MakeOpaqueIfAllClear(image);
  result.image = image;
  result.status = LoadOk;
  return result;
}

}  // namespace vp::controls::image
