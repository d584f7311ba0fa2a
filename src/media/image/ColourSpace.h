#pragma once
#include <QByteArray>
#include <QImage>

namespace vp::controls::image {

// Converts a picture tagged with a colour space other than sRGB (an embedded ICC profile, a
// HEIF colour box) to sRGB, so that wide-gamut photos show in their own colours; a picture
// without one, or with one the toolkit cannot use, stays as it is.
void ConvertToSrgb(QImage& image);

// Tags `image` with the ICC profile `icc`, where it is one the toolkit can use.
void TagWithProfile(QImage& image, const QByteArray& icc);

}  // namespace vp::controls::image
