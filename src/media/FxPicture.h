#pragma once
#include <QImage>
#include <QSize>
#include <atomic>
#include <memory>

namespace vp::controls {

// A picture that is drawn afresh at whatever size it is shown (a metafile).
class ScalablePicture {
 public:
  virtual ~ScalablePicture() = default;
  // Size at the display's resolution, in pixels.
  virtual QSize NaturalSize() const = 0;
  // The picture drawn at `size`; a null image when it cannot be drawn. Drawing stops early
  // (leaving what is drawn so far) once `cancel` is set.
  virtual QImage Render(QSize size, const std::atomic<bool>* cancel = nullptr) const = 0;
};

// A decoded picture, shared between controls without copying its pixels.
class FxPicture {
 public:
  FxPicture() = default;
  explicit FxPicture(QImage image, QSize naturalSize = {});
  explicit FxPicture(std::shared_ptr<const ScalablePicture> scalable);

  bool isNull() const;
  bool isScalable() const;
  // Size of the picture as stored in its file, in pixels.
  QSize naturalSize() const;
  // The decoded pixels; a large photo may be decoded smaller than its natural size. A metafile
  // is drawn at its natural size (at most 16 megapixels, keeping its shape).
  QImage image() const;
  // The picture drawn at `size` (a metafile is rendered at that size, not blown up, and stops
  // early once `cancel` is set).
  QImage render(QSize size, const std::atomic<bool>* cancel = nullptr) const;
  // True when both hold the same decoded picture.
  bool sameAs(const FxPicture& other) const { return d_ == other.d_; }

 private:
  struct Data;
  std::shared_ptr<const Data> d_;
};

}  // namespace vp::controls
