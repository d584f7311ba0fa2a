#pragma once

namespace vp::controls {
class FxImage;
}

namespace vp::previews {

// A picture's rectangle inside a box, in the units of the box (twips everywhere here).
struct FittedRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

// Fits a picture into a box keeping its proportions, at `percent` of the box, centred: a
// landscape picture takes the box's width unless that makes it too high, a portrait one takes
// the box's height. A negative left or top becomes 0. A picture without a size (nothing
// loaded) takes the whole scaled box.
FittedRect FitPicture(double boxTop, double boxLeft, double boxHeight, double boxWidth, double pictureHeight,
                      double pictureWidth, double percent);

// Moves a loaded image control onto its picture fitted (at 100 percent) into a box given in
// twips, and stretches the picture over that rectangle.
void PlaceFitted(controls::FxImage* image, double boxTop, double boxLeft, double boxHeight, double boxWidth);

}  // namespace vp::previews
