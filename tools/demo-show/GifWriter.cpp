/*
 * Turns a picture into a GIF byte string: WriteGif reduces it to palette indices, writes the
 * header fields and hands the same buffer to the encoder, which appends the compressed pixels
 * behind them. The encoder's table and code width must stay in step with what a decoder derives
 * from the codes, so the order of Emit and table updates matters.
 */
#include "GifWriter.h"

#include <unordered_map>

#include "ByteWriter.h"

namespace vp::demo {
namespace {

// Variable-length LZW codes, least significant bit first, in sub-blocks of at most 255 bytes.
class LzwEncoder {
 public:
  explicit LzwEncoder(QByteArray& out) : out_(out) {}

  void Encode(const uchar* pixels, size_t count) {
    Reset();
    Emit(kClear);
    if (count == 0) return Finish();
    int prefix = pixels[0];
    for (size_t i = 1; i < count; ++i) {
      const int c = pixels[i];
      // A string is its prefix's code plus one byte, which makes the key unique: prefix 258 and
      // byte 5 give 66053.
      const int key = (prefix << 8) | c;
      auto it = table_.find(key);
      if (it != table_.end()) {
        prefix = it->second;
        continue;
      }
      Emit(prefix);
      // The entry is added after Emit because a decoder learns it one code later; adding it first
      // would widen the codes too early.
      if (next_ < kMaxCodes) {
        table_.emplace(key, next_++);
      } else {
        // With all 4096 codes given out, the clear code itself still goes out at 12 bits; the flag
        // makes Emit drop to 9 bits only afterwards.
        clearPending_ = true;
        Emit(kClear);
        Reset();
      }
      prefix = c;
    }
    Emit(prefix);
    Finish();
  }

 private:
  static constexpr int kClear = 256, kEnd = 257, kFirst = 258, kMaxCodes = 4096;

  void Reset() {
    table_.clear();
    next_ = kFirst;
  }

  void Emit(int code) {
    bits_ |= uint32_t(code) << bitCount_;
    bitCount_ += codeSize_;
    while (bitCount_ >= 8) {
      Byte(uchar(bits_ & 0xFF));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    // The code size follows the table: one bit more once the next code no longer fits.
    if (clearPending_) {
      codeSize_ = 9;
      maxCode_ = 511;
      clearPending_ = false;
    } else if (next_ > maxCode_ && codeSize_ < 12) {
      ++codeSize_;
      maxCode_ = (1 << codeSize_) - 1;
    }
  }

  void Finish() {
    Emit(kEnd);
    if (bitCount_ > 0) Byte(uchar(bits_ & 0xFF));
    FlushBlock();
    out_.append('\0');
  }

  void Byte(uchar b) {
    block_.append(char(b));
    if (block_.size() == 255) FlushBlock();
  }

  void FlushBlock() {
    if (block_.isEmpty()) return;
    out_.append(char(block_.size()));
    out_.append(block_);
    block_.clear();
  }

  QByteArray& out_;
  QByteArray block_;
  std::unordered_map<int, int> table_;
  int next_ = kFirst;
  int codeSize_ = 9;
  int maxCode_ = 511;
  bool clearPending_ = false;
  uint32_t bits_ = 0;
  int bitCount_ = 0;
};

}  // namespace

QByteArray WriteGif(const QImage& image) {
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
  QVector<QRgb> palette = indexed.colorTable();
  // The header promises 256 entries, so a shorter palette is filled up with black; otherwise the
  // image descriptor would be read as colours.
  palette.resize(256, qRgb(0, 0, 0));

  ByteWriter w;
  w.Raw("GIF89a");
  w.U16(uint16_t(indexed.width()));
  w.U16(uint16_t(indexed.height()));
  w.U8(0xF7);  // global colour table of 256 entries, 8 bits per primary
  w.U8(0);     // background colour
  w.U8(0);     // square pixels
  for (QRgb c : palette) {
    w.U8(uint8_t(qRed(c)));
    w.U8(uint8_t(qGreen(c)));
    w.U8(uint8_t(qBlue(c)));
  }
  w.U8(0x2C);  // image descriptor
  w.U16(0);
  w.U16(0);
  w.U16(uint16_t(indexed.width()));
  w.U16(uint16_t(indexed.height()));
  w.U8(0);  // no local table, not interlaced
  w.U8(8);  // LZW minimum code size

  QByteArray pixels;
  pixels.reserve(qsizetype(indexed.width()) * indexed.height());
  // Scan lines are padded to four bytes, so only the width is taken from each: 5 of 8 bytes for a
  // picture 5 wide.
  for (int y = 0; y < indexed.height(); ++y)
    pixels.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
  QByteArray data = w.Take();
  LzwEncoder(data).Encode(reinterpret_cast<const uchar*>(pixels.constData()), size_t(pixels.size()));
  data.append(char(0x3B));  // trailer
  return data;
}

}  // namespace vp::demo
