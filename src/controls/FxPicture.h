#pragma once
#include <QImage>
#include <QSize>
#include <memory>

namespace vp::controls {

// A decoded picture, shared between controls without copying its pixels.
class FxPicture {
 public:
  FxPicture() = default;
  explicit FxPicture(QImage image, QSize naturalSize = {});

  bool isNull() const;
  // Size of the picture as stored in its file, in pixels.
  QSize naturalSize() const;
  // The decoded pixels; a large photo may be decoded smaller than its natural size.
  QImage image() const;
  // The picture drawn at `size` (a metafile is rendered at that size, not blown up).
  QImage render(QSize size) const;

 private:
  struct Data;
  std::shared_ptr<const Data> d_;
};

}  // namespace vp::controls
