#pragma once

namespace vp::platform {

// Size of one screen pixel in 1/1440 inch (twips), to the nearest whole number; 15 at 96 dpi.
int PixelSizeX();
int PixelSizeY();

// Twips to pixels and back, horizontally and vertically.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);

// Bits per pixel of the display (24 without one).
int DisplayDepth();

}  // namespace vp::platform
