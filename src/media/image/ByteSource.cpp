/*
 * Serves views of a device's bytes from one buffered piece, reading again only when the wanted
 * range is not held.
 */
#include "ByteSource.h"

#include <algorithm>

namespace vp::controls::image {
QByteArrayView DeviceSource::Window(qsizetype offset, qsizetype need) {
  if (offset < 0 || offset >= size_) return {};
  // Near the end the request shrinks to what is left: at offset 90 of 100, at most 10 bytes.
  need = std::min(std::max<qsizetype>(need, 1), size_ - offset);
  const bool held = offset >= start_ && offset + need <= start_ + buffer_.size();
  if (!held) {
    const qsizetype want = std::min(std::max(need, piece_), size_ - offset);
    if (!device_.seek(offset)) return {};
    buffer_.resize(want);
    const qint64 got = device_.read(buffer_.data(), want);
    buffer_.resize(std::max<qint64>(got, 0));
    start_ = offset;
    if (buffer_.size() < need) return {};
  }
  // The view points into buffer_, so it lasts only until the next refill.
  return QByteArrayView(buffer_).sliced(offset - start_);
}

}  // namespace vp::controls::image
