/*
 * Recognises a bitmap that begins at its information header and builds the file header that tells
 * a reader where the pixels start. Both entry points share one layout parser: the test is content
 * with the leading bytes, while wrapping needs the header, masks and palette complete. The lengths
 * measured there give the pixel offset, and the bitmap's own bytes are copied unchanged.
 */
#include "DibFile.h"

#include <algorithm>
#include <cstdint>

#include "ByteReader.h"

namespace vp::controls::image {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

struct DibLayout {
  uint32_t headerSize = 0;
  int bitCount = 0;
  uint32_t compression = 0;
  int64_t paletteBytes = 0;
  int64_t maskBytes = 0;
};

bool KnownHeaderSize(uint32_t size) {
  return size == 12 || size == 16 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
         size == 124;
}

bool KnownBitCount(int bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Reads the information header; with `whole`, `data` is the whole bitmap and must hold the
// header, masks and palette.
bool ReadLayout(QByteArrayView data, DibLayout& d, bool whole) {
  ByteReader r(data);
  d.headerSize = r.Dword(0);
  // No field past byte 40 is read, so longer headers need only that much here, and a 16-byte one
  // just its 16.
  if (!r.ok() || !KnownHeaderSize(d.headerSize) || !r.Has(0, std::min<qsizetype>(d.headerSize, 40))) return false;
  int64_t width = 0, height = 0, colours = 0;
  int planes = 0;
  if (d.headerSize == kCoreHeaderSize) {
    width = r.Word(4);
    height = r.Word(6);
    planes = r.Word(8);
    d.bitCount = r.Word(10);
  } else {
    width = r.SignedDword(4);
    height = r.SignedDword(8);
    planes = r.Word(12);
    d.bitCount = r.Word(14);
    d.compression = d.headerSize >= 20 ? r.Dword(16) : 0;
    colours = d.headerSize >= 36 ? r.Dword(32) : 0;
  }
  // A negative height passes, as it marks rows stored top down.
  if (!r.ok() || planes != 1 || !KnownBitCount(d.bitCount) || width <= 0 || height == 0) return false;
  if (d.compression > kAlphaBitFields) return false;
  const int64_t maxColours = d.bitCount <= 8 ? (int64_t(1) << d.bitCount) : 0;
  // Zero stands for the full table: 4 bits give 16 colours, and depths above 8 bits give none.
  if (colours == 0) colours = maxColours;
  if (colours > 256) return false;
  d.paletteBytes = colours * (d.headerSize == kCoreHeaderSize ? 3 : 4);
  // A 40-byte header leaves its colour masks to the three (or four) double words after it.
  if (d.headerSize == 40 && (d.compression == kBitFields || d.compression == kAlphaBitFields))
    d.maskBytes = d.compression == kBitFields ? 12 : 16;
  return !whole || int64_t(d.headerSize) + d.maskBytes + d.paletteBytes <= data.size();
}

void PutU16(char* p, uint32_t v) {
  p[0] = char(v & 0xFF);
  p[1] = char((v >> 8) & 0xFF);
}
void PutU32(char* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}

}  // namespace

bool LooksLikeHeaderlessDib(QByteArrayView data) {
  DibLayout d;
  return ReadLayout(data, d, false);
}

QByteArray WrapHeaderlessDib(QByteArrayView data) {
  DibLayout d;
  // The bound keeps the finished file's size within a signed 32-bit number, so the fields below
  // can hold it.
  if (!ReadLayout(data, d, true) || data.size() > 0x7FFFFFFF - kFileHeaderSize) return {};
  QByteArray file(kFileHeaderSize + data.size(), Qt::Uninitialized);
  char* p = file.data();
  p[0] = 'B';
  p[1] = 'M';
  PutU32(p + 2, uint32_t(file.size()));
  PutU32(p + 6, 0);
  // An 8-bit bitmap with a 40-byte header and full palette has its pixels at 14 + 40 + 0 + 1024 =
  // 1078.
  PutU32(p + 10, uint32_t(kFileHeaderSize + d.headerSize + d.maskBytes + d.paletteBytes));
  std::copy(data.begin(), data.end(), p + kFileHeaderSize);
  return file;
}

}  // namespace vp::controls::image
