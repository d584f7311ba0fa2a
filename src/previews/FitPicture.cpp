/*
 * Computes a centred, proportional rectangle in box units, then converts it from twips to pixels
 * for the image control.
 */
#include "FitPicture.h"

#include <algorithm>

#include "controls/FxImage.h"
#include "platform/ScreenMetrics.h"

namespace vp::previews {

FittedRect FitPicture(double boxTop, double boxLeft, double boxHeight, double boxWidth, double pictureHeight,
                      double pictureWidth, double percent) {
  const double s = percent / 100.0;
  FittedRect r;
  // Also keeps the ratio below from dividing by zero.
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    r.Width = s * boxWidth;
    r.Height = s * boxHeight;
  } else {
    const double ratio = pictureWidth / pictureHeight;
    if (pictureWidth >= pictureHeight) {
      r.Width = s * boxWidth;
      r.Height = r.Width / ratio;
      // A 4000 by 3000 picture in a 5835 by 3735 box first gets height 4376.25, so it is refitted
      // to 4980 by 3735.
      if (r.Height > s * boxHeight) {
        r.Height = s * boxHeight;
        r.Width = ratio * r.Height;
      }
    } else {
      r.Height = s * boxHeight;
      r.Width = ratio * r.Height;
    }
  }
  // A percent above 100 makes the centring offset negative, which could outweigh boxLeft.
  r.Left = std::max(0.0, boxLeft + (boxWidth - r.Width) / 2);
  r.Top = std::max(0.0, boxTop + (boxHeight - r.Height) / 2);
  return r;
}

void PlaceFitted(controls::FxImage* image, double boxTop, double boxLeft, double boxHeight, double boxWidth) {
  using platform::TwipsToPixelsX;
  using platform::TwipsToPixelsY;
  const FittedRect r =
      FitPicture(boxTop, boxLeft, boxHeight, boxWidth, image->pictureHeight(), image->pictureWidth(), 100);
  image->Move(TwipsToPixelsX(r.Left), TwipsToPixelsY(r.Top), TwipsToPixelsX(r.Width), TwipsToPixelsY(r.Height));
  image->setSizeMode(2);
}

}  // namespace vp::previews
