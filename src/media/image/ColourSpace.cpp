/*
 * Brings pictures to sRGB in two steps: attaching an ICC profile only labels the pixels, and the
 * conversion later reads that label to transform them.
 */
#include "ColourSpace.h"

#include <QColorSpace>

namespace vp::controls::image {

void ConvertToSrgb(QImage& image) {
  const QColorSpace space = image.colorSpace();
  if (image.isNull() || !space.isValid()) return;
  const QColorSpace srgb(QColorSpace::SRgb);
  if (space == srgb) return;
  // The toolkit transforms colour tables and colour pixels; grey pixels become colour ones.
  const QPixelFormat::ColorModel model = image.pixelFormat().colorModel();
  if (model == QPixelFormat::Grayscale || model == QPixelFormat::Alpha) {
    image = image.convertToFormat(QImage::Format_RGB32);
    // The transform below starts from the image's own tag, so the RGB copy must carry the source
    // space.
    image.setColorSpace(space);
  }
  image.convertToColorSpace(srgb);
}

void TagWithProfile(QImage& image, const QByteArray& icc) {
  if (icc.isEmpty()) return;
  const QColorSpace space = QColorSpace::fromIccProfile(icc);
  if (space.isValid()) image.setColorSpace(space);
}

}  // namespace vp::controls::image
