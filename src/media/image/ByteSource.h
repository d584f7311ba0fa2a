#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <algorithm>

namespace vp::controls::image {

// Where a decoder of our own reads a file's bytes: all of them in memory, or a file read in
// pieces, so that a large picture's file never has to sit in memory whole.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual qsizetype size() const = 0;
  // The bytes from `offset` on, at least `need` of them where the file has that many (maybe
  // more); valid until the next call. Empty at or past the end, or on a read error.
  virtual QByteArrayView Window(qsizetype offset, qsizetype need) = 0;
  // Exactly `count` bytes at `offset`, or an empty view when the file has fewer.
  QByteArrayView Exactly(qsizetype offset, qsizetype count) {
    if (offset < 0 || count <= 0 || offset > size() || count > size() - offset) return {};
    const QByteArrayView w = Window(offset, count);
    return w.size() >= count ? w.first(count) : QByteArrayView();
  }
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(QByteArrayView data) : data_(data) {}
  qsizetype size() const override { return data_.size(); }
  QByteArrayView Window(qsizetype offset, qsizetype) override {
    return offset >= 0 && offset < data_.size() ? data_.sliced(offset) : QByteArrayView();
  }

 private:
  QByteArrayView data_;
};

// A random-access device read a piece (a megabyte, or what one request needs) at a time.
class DeviceSource : public ByteSource {
 public:
  DeviceSource(QIODevice& device, qsizetype size, qsizetype piece = qsizetype(1) << 20)
      : device_(device), size_(size), piece_(std::max<qsizetype>(piece, 1)) {}
  qsizetype size() const override { return size_; }
  QByteArrayView Window(qsizetype offset, qsizetype need) override;

 private:
  QIODevice& device_;
  qsizetype size_;
  qsizetype piece_;
  QByteArray buffer_;
  qsizetype start_ = 0;  // file offset of the buffer's first byte
};

}  // namespace vp::controls::image
