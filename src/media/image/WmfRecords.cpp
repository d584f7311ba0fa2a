#include "WmfRecords.h"

#include "ByteReader.h"

namespace vp::controls::image::wmf {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;

// Where the standard header starts, or -1 when the data has none.
qsizetype HeaderOffset(ByteReader& r) {
  const qsizetype offset = r.Dword(0) == kPlaceableKey ? kPlaceableSize : 0;
  const int type = r.Word(offset), words = r.Word(offset + 2), version = r.Word(offset + 4);
  if (!r.ok() || (type != 1 && type != 2) || words != kHeaderSize / 2) return -1;
  if (version != 0x0100 && version != 0x0300) return -1;
  return offset;
}

}  // namespace

bool LooksLikeMetafile(QByteArrayView data) {
  ByteReader r(data);
  return HeaderOffset(r) >= 0;
}

bool ReadLayout(QByteArrayView data, Layout& layout) {
  ByteReader r(data);
  const qsizetype offset = HeaderOffset(r);
  if (offset < 0) return false;
  layout.placeable = offset == kPlaceableSize;
  if (layout.placeable) {
    const int left = r.SignedWord(6), top = r.SignedWord(8), right = r.SignedWord(10), bottom = r.SignedWord(12);
    layout.bounds = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    layout.unitsPerInch = r.Word(14);
  }
  layout.objectCount = r.Word(offset + 10);
  layout.records.clear();

  // Each record is a size in words, a function and its parameters, and must end inside the data.
  // The end-of-file record is optional (some writers stop after the last drawing record), but
  // a piece of a record at the end means the file was cut short.
  qsizetype at = offset + kHeaderSize;
  while (at < data.size()) {
    const uint32_t words = r.Dword(at);
    const uint16_t function = r.Word(at + 4);
    if (!r.ok() || words < 3 || words > uint32_t(data.size() / 2) || !r.Has(at, qsizetype(words) * 2)) return false;
    if (function == kEof) break;
    layout.records.push_back(Record{uint32_t(at + 6), words - 3, function});
    at += qsizetype(words) * 2;
  }
  return !layout.records.empty();
}

}  // namespace vp::controls::image::wmf
