#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace vp::controls::label {

// Blank space kept between the text and the label's edge, in pixels.
inline constexpr int kTextMargin = 2;

// How a label sets its caption.
struct TextStyle {
  QString caption;
  QFont font;
  Qt::Alignment alignment = Qt::AlignCenter;
  bool wordWrap = false;
  QColor outline;  // a thin ring of this colour around each character; invalid: none
};

// One character (grapheme) of the caption where the plain text puts it.
struct Glyph {
  QString text;
  QPointF origin;  // baseline start
  QRectF box;      // the character's cell: its advance by the line's height
  bool blank = false;
};

// The caption laid out in a label of a given size, character by character, so that effects
// can move each character and the plain text is the same characters at rest.
class LabelText {
 public:
  LabelText() = default;
  LabelText(const TextStyle& style, QSize area);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const QFont& font() const { return font_; }
  // The rectangle the characters cover (empty for an empty caption).
  QRectF bounds() const { return bounds_; }
  QSize area() const { return area_; }
  // Size that shows the whole caption with the margins (for labels that size themselves);
  // with word wrap, the width stays the label's own.
  static QSize NaturalSize(const TextStyle& style, QSize area);

  // Draws one character with the painter's pen, transform, opacity and clip (and its outline
  // first, when the style has one).
  void Draw(QPainter& painter, const Glyph& glyph) const;
  // Draws every character at rest: the plain text.
  void DrawAll(QPainter& painter) const;

 private:
  QFont font_;
  QColor outline_;
  QSize area_;
  std::vector<Glyph> glyphs_;
  QRectF bounds_;
};

}  // namespace vp::controls::label
