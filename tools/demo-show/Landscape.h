#pragma once
#include <QImage>
#include <QString>

namespace vp::demo {

// The look of one generated picture: time of day and scenery.
struct Scene {
  QString name;
  QRgb skyTop, skyHorizon, sun, farHills, nearHills, water;
  double sunX, sunY;  // position as a share of width and height
  unsigned seed;
  bool trees;
};

// Paints a photo-like landscape (sky gradient, sun with glow, layered hills with rough ridges,
// a lake with the reflection, grain) at the given size.
QImage PaintLandscape(const Scene& scene, QSize size);

}  // namespace vp::demo
