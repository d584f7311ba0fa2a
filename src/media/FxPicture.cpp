/*
 * Holds a picture as shared data, either decoded pixels or an object that draws itself at a
 * requested size. Copies share one Data, so a scalable picture's natural-size drawing is made once
 * for all of them and kept, while render draws it afresh on each call.
 */
#include "FxPicture.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace vp::controls {
namespace {

constexpr double kMaxScalableImagePixels = 16.0 * 1000 * 1000;

QSize BoundedSize(QSize size) {
  const double pixels = double(size.width()) * size.height();
  if (pixels <= kMaxScalableImagePixels) return size;
  // Both sides shrink by the root of the pixel ratio: 8000 x 8000 is 64 million pixels, so f is
  // 0.5 and the result 4000 x 4000.
  const double f = std::sqrt(kMaxScalableImagePixels / pixels);
  return QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
}

}  // namespace

struct FxPicture::Data {
  QImage image;
  QSize natural;
  std::shared_ptr<const ScalablePicture> scalable;
  // A metafile's pixels at natural size, drawn on first use.
  mutable std::once_flag drawn;
  mutable QImage drawnImage;
};

FxPicture::FxPicture(QImage image, QSize naturalSize) {
  auto data = std::make_shared<Data>();
  // The size is read before the image is moved away below.
  data->natural = naturalSize.isValid() ? naturalSize : image.size();
  data->image = std::move(image);
  d_ = std::move(data);
}

FxPicture::FxPicture(std::shared_ptr<const ScalablePicture> scalable) {
  if (!scalable) return;
  auto data = std::make_shared<Data>();
  data->natural = scalable->NaturalSize();
  data->scalable = std::move(scalable);
  d_ = std::move(data);
}

bool FxPicture::isNull() const { return !d_ || (!d_->scalable && d_->image.isNull()); }
bool FxPicture::isScalable() const { return d_ && d_->scalable; }
QSize FxPicture::naturalSize() const { return d_ ? d_->natural : QSize(); }

QImage FxPicture::image() const {
  if (!d_) return {};
  if (!d_->scalable) return d_->image;
  // Copies on several threads may ask at once: one draws, the others wait for its result.
  std::call_once(d_->drawn, [this] { d_->drawnImage = d_->scalable->Render(BoundedSize(d_->natural)); });
  return d_->drawnImage;
}

QImage FxPicture::render(QSize size, const std::atomic<bool>* cancel) const {
  if (isNull() || size.isEmpty()) return {};
  if (d_->scalable) return d_->scalable->Render(size, cancel);
  if (d_->image.size() == size) return d_->image;
  return d_->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vp::controls
