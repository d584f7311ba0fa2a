#pragma once

namespace vp::player {

struct SlideRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Where a picture goes on the player's area. With scaling on, the picture fills `percent` per
// cent of the area in its limiting direction; with it off it keeps its own size and is only
// shrunk to fit. The aspect ratio is kept and the picture centred; left and top are never
// negative.
SlideRect FitSlide(double top, double left, double areaHeight, double areaWidth, double pictureHeight,
                   double pictureWidth, double percent, bool scale);

}  // namespace vp::player
