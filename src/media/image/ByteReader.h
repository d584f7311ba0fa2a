#pragma once
#include <QByteArrayView>
#include <cstdint>

namespace vp::controls::image {

// Little-endian reads from a byte block that never run past its end: a read outside the block
// gives 0 and clears ok(), so a parser can read a whole header and check once.
class ByteReader {
 public:
  explicit ByteReader(QByteArrayView data) : data_(data) {}

  qsizetype size() const { return data_.size(); }
  bool ok() const { return ok_; }
  bool Has(qsizetype offset, qsizetype count) const {
    return offset >= 0 && count >= 0 && offset <= data_.size() && count <= data_.size() - offset;
  }
  const uint8_t* At(qsizetype offset) const {
    return reinterpret_cast<const uint8_t*>(data_.data()) + offset;
  }

  uint8_t Byte(qsizetype offset) {
    if (!Has(offset, 1)) return Fail();
    return At(offset)[0];
  }
  uint16_t Word(qsizetype offset) {
    if (!Has(offset, 2)) return Fail();
    const uint8_t* p = At(offset);
    return uint16_t(p[0] | (p[1] << 8));
  }
  uint32_t Dword(qsizetype offset) {
    if (!Has(offset, 4)) return Fail();
    const uint8_t* p = At(offset);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
  }
  int16_t SignedWord(qsizetype offset) { return int16_t(Word(offset)); }
  int32_t SignedDword(qsizetype offset) { return int32_t(Dword(offset)); }

 private:
  uint8_t Fail() {
    ok_ = false;
    return 0;
  }
  QByteArrayView data_;
  bool ok_ = true;
};

}  // namespace vp::controls::image
