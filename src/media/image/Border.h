#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>

namespace vp::controls::image {

// A bevel: style 0 none, 1 raised (the first colour lights the top and left edges, the second
// shades the bottom and right), 2 inset (the same colours the other way round).
struct Bevel {
  int style = 0;
  int size = 1;
  QColor first = Qt::white;
  QColor second = Qt::darkGray;

  int Width() const { return style == 1 || style == 2 ? std::max(0, size) : 0; }
};

// The frame around a picture, from the outside in: outer bevel, flat border, inner bevel.
struct BorderStyle {
  int size = 0;
  QColor color = Qt::black;
  Bevel inner, outer;

  int Width() const { return outer.Width() + std::max(0, size) + inner.Width(); }
  bool operator==(const BorderStyle& o) const;
  // The same frame with every width multiplied by `scale` (for a screen of that pixel density).
  BorderStyle Scaled(double scale) const;
};

// The part of `area` left for the picture inside the frame (empty when the frame fills it).
QRect InnerRect(QRect area, const BorderStyle& border);

// Paints the frame into `image` along the edges of `area`.
void DrawBorder(QImage& image, QRect area, const BorderStyle& border);

// Paints the outer `width` pixels of `area` black: a frame of that width taken away.
void ClearRing(QImage& image, QRect area, int width);

}  // namespace vp::controls::image
