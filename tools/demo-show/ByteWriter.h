/*
 * Builds a binary file in memory: the wider fields split down to U8, which appends to one growing
 * array, so bytes land in call order with no padding or alignment.
 */
#pragma once
#include <QByteArray>
#include <cstdint>

namespace vp::demo {

// Little- and big-endian fields for the file writers.
class ByteWriter {
 public:
  void U8(uint8_t v) { data_.append(char(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v & 0xFF));
    U8(uint8_t(v >> 8));
  }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void U32(uint32_t v) {
    U16(uint16_t(v & 0xFFFF));
    U16(uint16_t(v >> 16));
  }
  void U16BE(uint16_t v) {
    U8(uint8_t(v >> 8));
    U8(uint8_t(v & 0xFF));
  }
  void U32BE(uint32_t v) {
    U16BE(uint16_t(v >> 16));
    U16BE(uint16_t(v & 0xFFFF));
  }
  void Raw(const QByteArray& bytes) { data_.append(bytes); }
  void Zeros(int n) { data_.append(QByteArray(n, '\0')); }
  qsizetype Size() const { return data_.size(); }
  QByteArray& Data() { return data_; }
  // Moves the buffer out, so read Size() before this call when a length field needs it.
  QByteArray Take() { return std::move(data_); }

 private:
  QByteArray data_;
};

}  // namespace vp::demo
