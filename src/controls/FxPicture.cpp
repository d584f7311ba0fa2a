/*
 * Keeps an image and its natural size in one immutable block shared by copies; a default-made
 * picture has no block, so each accessor checks first.
 */
#include "FxPicture.h"

namespace vp::controls {

struct FxPicture::Data {
  QImage image;
  QSize natural;
};

// An invalid naturalSize, such as the default -1 by -1, falls back to the image's own size; 0 by 0
// counts as valid and stays.
FxPicture::FxPicture(QImage image, QSize naturalSize)
    : d_(std::make_shared<const Data>(Data{image, naturalSize.isValid() ? naturalSize : image.size()})) {}

bool FxPicture::isNull() const { return !d_ || d_->image.isNull(); }
QSize FxPicture::naturalSize() const { return d_ ? d_->natural : QSize(); }
QImage FxPicture::image() const { return d_ ? d_->image : QImage(); }

QImage FxPicture::render(QSize size) const {
  if (isNull()) return {};
  return d_->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vp::controls
