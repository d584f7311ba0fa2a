/*
 * Draws a picture's frame by filling rectangles inward from the edge of an area, each part
 * starting where the one before it ended. The widths that move the drawing inward also give the
 * rectangle left for the picture, so both agree.
 */
#include "Border.h"

#include <QPainter>
#include <cmath>

namespace vp::controls::image {
namespace {

bool SameBevel(const Bevel& a, const Bevel& b) {
  // Style and colours count only when something is drawn: two bevels of width 0 are equal whatever
  // their colours.
  return a.Width() == b.Width() && (a.Width() == 0 || (a.style == b.style && a.first == b.first && a.second == b.second));
}

QRect Shrunk(QRect r, int by) { return r.adjusted(by, by, -by, -by); }

// One bevel, ring by ring: the lit colour takes the top row and left column of each ring,
// the shaded colour the rest, so the two meet on the diagonals at the corners.
void DrawBevel(QPainter& p, QRect r, const Bevel& bevel) {
  const QColor lit = bevel.style == 1 ? bevel.first : bevel.second;
  const QColor shade = bevel.style == 1 ? bevel.second : bevel.first;
  // Stops when the rings have used up the rectangle: a 5 x 5 area takes rings of 5, 3 and 1
  // pixels, however wide the bevel.
  for (int i = 0; i < bevel.Width() && r.width() > 0 && r.height() > 0; ++i, r = Shrunk(r, 1)) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), lit);
    if (r.height() < 2) continue;
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 1), lit);
    if (r.width() < 2) continue;
    p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), shade);
    // Both corners of this column are already filled, hence two rows fewer.
    if (r.height() > 2) p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), shade);
  }
}

void DrawFlat(QPainter& p, QRect r, int width, const QColor& color) {
  if (width <= 0) return;
  const QRect inside = Shrunk(r, width);
  // No middle is left, as with width 5 in a 10 x 10 area: the strips would overlap, so the whole
  // rectangle is filled.
  if (inside.isEmpty()) {
    p.fillRect(r, color);
    return;
  }
  p.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
  p.fillRect(QRect(r.left(), inside.bottom() + 1, r.width(), r.bottom() - inside.bottom()), color);
  // The sides span only the inside height, so no pixel is painted twice and a translucent colour
  // blends once.
  p.fillRect(QRect(r.left(), inside.top(), width, inside.height()), color);
  p.fillRect(QRect(inside.right() + 1, inside.top(), r.right() - inside.right(), inside.height()), color);
}

}  // namespace

bool BorderStyle::operator==(const BorderStyle& o) const {
  return std::max(0, size) == std::max(0, o.size) && (size <= 0 || color == o.color) && SameBevel(inner, o.inner) &&
         SameBevel(outer, o.outer);
}

BorderStyle BorderStyle::Scaled(double scale) const {
  BorderStyle out = *this;
  // A visible width never rounds away: 1 at scale 0.25 rounds to 0 and is raised to 1. Zero and
  // negative widths stay as they are.
  const auto times = [scale](int width) { return width <= 0 ? width : std::max(1, int(std::lround(width * scale))); };
  out.size = times(size);
  out.inner.size = times(inner.size);
  out.outer.size = times(outer.size);
  return out;
}

QRect InnerRect(QRect area, const BorderStyle& border) {
  const QRect inner = Shrunk(area, border.Width());
  return inner.isValid() ? inner : QRect();
}

void DrawBorder(QImage& image, QRect area, const BorderStyle& border) {
  if (border.Width() == 0) return;
  QPainter p(&image);
  QRect r = area;
  DrawBevel(p, r, border.outer);
  r = Shrunk(r, border.outer.Width());
  DrawFlat(p, r, std::max(0, border.size), border.color);
  r = Shrunk(r, std::max(0, border.size));
  DrawBevel(p, r, border.inner);
}

void ClearRing(QImage& image, QRect area, int width) {
  if (width <= 0) return;
  QPainter p(&image);
  DrawFlat(p, area, width, Qt::black);
}

}  // namespace vp::controls::image
