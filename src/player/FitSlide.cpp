/*
 * Computes a picture's rectangle from its aspect ratio, either scaled to a share of the area or at
 * its own size, shrunk where needed.
 */
#include "FitSlide.h"

namespace vp::player {

SlideRect FitSlide(double top, double left, double areaHeight, double areaWidth, double pictureHeight,
                   double pictureWidth, double percent, bool scale) {
  SlideRect r;
  if (pictureWidth <= 0 || pictureHeight <= 0) return r;  // nothing loaded: nothing to place
  const double ratio = pictureWidth / pictureHeight;
  if (scale) {
    const double share = percent / 100.0;
    bool byHeight = true;
    if (pictureWidth >= pictureHeight) {
      r.Width = share * areaWidth;
      r.Height = r.Width / ratio;
      // A 1000x900 picture at 100 per cent of an 800x600 area would be 720 high, so height limits
      // it and the width becomes about 667.
      byHeight = r.Height > share * areaHeight;
    }
    if (byHeight) {
      r.Height = share * areaHeight;
      r.Width = ratio * r.Height;
    }
    r.Left = left + (areaWidth - r.Width) / 2;
    r.Top = top + (areaHeight - r.Height) / 2;
  } else {
    r.Width = pictureWidth;
    r.Height = pictureHeight;
    if (r.Width >= areaWidth) {
      r.Width = areaWidth;
      r.Height = r.Width / ratio;
    }
    // Runs after the width check because a picture narrowed to the area can still be too high.
    if (r.Height > areaHeight) {
      r.Height = areaHeight;
      r.Width = ratio * r.Height;
    }
    r.Left = (areaWidth - r.Width) / 2;
    r.Top = (areaHeight - r.Height) / 2;
  }
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  return r;
}

}  // namespace vp::player
