#pragma once
#include <QRect>
#include <QSize>
#include <QString>

namespace vp::platform {

// Size of one screen pixel in 1/1440 inch (twips), to the nearest whole number; 15 at 96 dpi.
int PixelSizeX();
int PixelSizeY();

// Twips to pixels and back, horizontally and vertically.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);

// Bits per pixel of the display (24 without one).
int DisplayDepth();

// Whether windows can be drawn on the display: on a palette display (8 bits per pixel) the
// window system's drawing fails and every window would stay black. True without a display.
bool DisplayCanBeDrawnOn();
// What to tell the user, once, when it cannot: `program` and the display's depth.
QString UndrawableDisplayMessage(const QString& program);

// Where to draw inside another program's window of `host` size: the whole of it, but never
// more than the desktop (every monitor together, 3840 x 2160 without a screen), centred, so
// that what a drawing holds in memory never follows a host's size beyond what can be seen.
QRect DrawingPlaceIn(QSize host);

}  // namespace vp::platform
