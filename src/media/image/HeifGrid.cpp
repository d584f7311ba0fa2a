/*
 * Finds the size a HEIF picture's tile grid declares by walking the file's boxes, without decoding
 * a pixel. HeifGridSize takes the primary item's number from the meta box, checks that the item is
 * typed as a grid, then follows its location entry to the grid header and reads the two sides
 * there. A step that is missing or cannot be read ends the walk with an empty QSize.
 */
#include "HeifGrid.h"

#include <cstdint>
#include <optional>

namespace vp::controls::image {
namespace {

// Big-endian reads inside a block; a read past its end gives nothing.
class Reader {
 public:
  explicit Reader(QByteArrayView b) : b_(b) {}
  std::optional<uint64_t> Number(qsizetype at, int size) const {
    // A field of width zero is absent and counts as 0, which ItemData relies on for its base and
    // extent offsets.
    if (size == 0) return 0;
    // Subtracting from the length keeps a huge `at` from overflowing. Widths of 9 to 15, which a
    // half-byte in iloc can state, are refused here too.
    if (at < 0 || size < 0 || size > 8 || at > b_.size() - size) return std::nullopt;
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | uint8_t(b_[at + i]);
    return v;
  }
  qsizetype size() const { return b_.size(); }
  QByteArrayView Slice(qsizetype at, qsizetype count) const {
    if (at < 0 || count < 0 || at > b_.size() || count > b_.size() - at) return {};
    return b_.sliced(at, count);
  }

 private:
  QByteArrayView b_;
};

struct Box {
  QByteArrayView type;
  QByteArrayView body;  // after the header
  qsizetype end = 0;    // offset of the next box
};

// The box at `at` of `r`, or nothing.
std::optional<Box> BoxAt(const Reader& r, qsizetype at) {
  const auto size32 = r.Number(at, 4);
  if (!size32) return std::nullopt;
  qsizetype header = 8;
  uint64_t size = *size32;
  // A size of 1 means the real one follows in 64 bits; 0 means the box runs to the end of `r`.
  if (size == 1) {
    const auto size64 = r.Number(at + 8, 8);
    if (!size64) return std::nullopt;
    size = *size64;
    header = 16;
  } else if (size == 0) {
    size = uint64_t(r.size() - at);
  }
  // Compared as unsigned before the casts below. The lower bound makes a box at least 8 bytes
  // long, so a walk by `end` moves forward.
  if (size < uint64_t(header) || size > uint64_t(r.size() - at)) return std::nullopt;
  Box box;
  box.type = r.Slice(at + 4, 4);
  box.body = r.Slice(at + header, qsizetype(size) - header);
  box.end = at + qsizetype(size);
  return box;
}

// The first child of type `type` among the boxes of `within` from `at` on.
std::optional<Box> Find(QByteArrayView within, QByteArrayView type, qsizetype at = 0) {
  const Reader r(within);
  for (int i = 0; i < 4096 && at < r.size(); ++i) {
    const std::optional<Box> box = BoxAt(r, at);
    if (!box) return std::nullopt;
    if (box->type == type) return box;
    at = box->end;
  }
  return std::nullopt;
}

std::optional<uint32_t> PrimaryId(QByteArrayView meta) {
  // Children start at 4, after the version and flags that open the meta box.
  const std::optional<Box> pitm = Find(meta, "pitm", 4);
  if (!pitm) return std::nullopt;
  const Reader r(pitm->body);
  const auto version = r.Number(0, 1);
  if (!version) return std::nullopt;
  const auto id = r.Number(4, *version == 0 ? 2 : 4);
  return id ? std::optional<uint32_t>(uint32_t(*id)) : std::nullopt;
}

bool IsGrid(QByteArrayView meta, uint32_t id) {
  const std::optional<Box> iinf = Find(meta, "iinf", 4);
  if (!iinf) return false;
  const Reader r(iinf->body);
  const auto version = r.Number(0, 1);
  if (!version) return false;
  // The entry count is stepped over, not used: two bytes in version 0, four in later ones.
  for (qsizetype at = *version == 0 ? 6 : 8; at < r.size();) {
    const std::optional<Box> infe = BoxAt(r, at);
    if (!infe) return false;
    // Moved on before the checks, so that `continue` reaches the next entry.
    at = infe->end;
    const Reader e(infe->body);
    const auto v = e.Number(0, 1);
    if (infe->type != QByteArrayView("infe") || !v || *v < 2) continue;
    const int idSize = *v == 2 ? 2 : 4;
    const auto itemId = e.Number(4, idSize);
    // Two bytes lie between number and type: after a 2-byte number the type starts at 4 + 2 + 2 =
    // 8.
    if (itemId && *itemId == id) return e.Slice(4 + idSize + 2, 4) == QByteArrayView("grid");
  }
  return false;
}

// The first bytes of item `id`'s data: from the file (method 0) or from "idat" (method 1).
QByteArrayView ItemData(QByteArrayView file, QByteArrayView meta, uint32_t id) {
  const std::optional<Box> iloc = Find(meta, "iloc", 4);
  if (!iloc) return {};
  const Reader r(iloc->body);
  const auto version = r.Number(0, 1), sizes = r.Number(4, 1), sizes2 = r.Number(5, 1);
  if (!version || !sizes || !sizes2 || *version > 2) return {};
  // Each half-byte is a field width: 0x44 gives offsets and lengths of 4 bytes, so an extent
  // without an index takes 8.
  const int offsetSize = int(*sizes >> 4), lengthSize = int(*sizes & 15), baseSize = int(*sizes2 >> 4);
  const int indexSize = *version >= 1 ? int(*sizes2 & 15) : 0;
  const int idSize = *version < 2 ? 2 : 4;
  const auto count = r.Number(6, idSize);
  if (!count) return {};
  qsizetype at = 6 + idSize;
  for (uint64_t i = 0; i < *count && i < 65536; ++i) {
    const auto itemId = r.Number(at, idSize);
    at += idSize;
    uint64_t method = 0;
    if (*version >= 1) {
      const auto m = r.Number(at, 2);
      if (!m) return {};
      method = *m & 15;
      at += 2;
    }
    const auto base = r.Number(at + 2, baseSize);
    const auto extents = r.Number(at + 2 + baseSize, 2);
    if (!itemId || !base || !extents) return {};
    at += 2 + baseSize + 2;
    const qsizetype extentBytes = indexSize + offsetSize + lengthSize;
    if (*itemId == id) {
      const auto offset = r.Number(at + indexSize, offsetSize);
      if (!offset || *extents == 0) return {};
      const uint64_t start = *base + *offset;
      if (method > 1) return {};
      QByteArrayView from = file;
      if (method == 1) {
        const std::optional<Box> idat = Find(meta, "idat", 4);
        if (!idat) return {};
        from = idat->body;
      }
      if (start >= uint64_t(from.size())) return {};
      // Twelve bytes hold the longest header HeifGridSize reads: 4 fixed bytes and two sides of 4.
      return from.sliced(qsizetype(start), std::min<qsizetype>(12, from.size() - qsizetype(start)));
    }
    at += qsizetype(*extents) * extentBytes;
    if (at > r.size()) return {};
  }
  return {};
}

}  // namespace

QSize HeifGridSize(QByteArrayView file) {
  const std::optional<Box> meta = Find(file, "meta");
  if (!meta) return {};
  const std::optional<uint32_t> id = PrimaryId(meta->body);
  if (!id || !IsGrid(meta->body, *id)) return {};
  const Reader grid(ItemData(file, meta->body, *id));
  const auto flags = grid.Number(1, 1);
  if (!flags) return {};
  // Bit 0 widens the sides from 2 bytes to 4, which moves the height from offset 6 to 8.
  const int size = (*flags & 1) ? 4 : 2;
  const auto width = grid.Number(4, size), height = grid.Number(4 + size, size);
  if (!width || !height) return {};
  // A 32-bit side may not fit an int, hence the cap.
  return QSize(int(std::min<uint64_t>(*width, 1u << 30)), int(std::min<uint64_t>(*height, 1u << 30)));
}

}  // namespace vp::controls::image
