#include "LabelText.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>

namespace vp::controls::label {

namespace {

struct Lines {
  std::vector<QTextLine> lines;
  qreal height = 0;
  qreal width = 0;
};

// Lays out the caption's lines; lines of a caption without word wrap only break at line feeds.
// Line i is `lineWidth` wide, or
// `atLeast[i]` where that is more, so that a line too long for the label keeps its characters at
// their own places (from the left) instead of having them squeezed against the edges.
Lines LayOut(QTextLayout& layout, const TextStyle& style, qreal lineWidth, const std::vector<qreal>& atLeast = {}) {
  QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(style.wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.setFont(style.font);
  Lines out;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    const size_t i = out.lines.size();
    line.setLineWidth(i < atLeast.size() ? std::max(lineWidth, atLeast[i]) : lineWidth);
    line.setPosition(QPointF(0, out.height));
    out.height += line.height();
    out.width = std::max(out.width, line.naturalTextWidth());
    out.lines.push_back(line);
  }
  layout.endLayout();
  return out;
}

// The natural width of each line of a caption without word wrap.
std::vector<qreal> NaturalWidths(const QString& text, const TextStyle& style) {
  if (style.wordWrap) return {};
  QTextLayout layout(text, style.font);
  std::vector<qreal> widths;
  for (const QTextLine& line : LayOut(layout, style, 1e6).lines) widths.push_back(line.naturalTextWidth());
  return widths;
}

QString Displayed(const QString& caption) {
  QString text = caption;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace('\n', QChar::LineSeparator);
  return text;
}

}  // namespace

LabelText::LabelText(const TextStyle& style, QSize area) : font_(style.font), outline_(style.outline), area_(area) {
  const QString text = Displayed(style.caption);
  if (text.isEmpty()) return;
  const qreal width = std::max(1, area.width() - 2 * kTextMargin);
  QTextLayout layout(text, style.font);
  const Lines lines = LayOut(layout, style, width, NaturalWidths(text, style));

  qreal top = kTextMargin;
  const qreal room = area.height() - 2 * kTextMargin;
  if (style.alignment & Qt::AlignVCenter) top += (room - lines.height) / 2;
  if (style.alignment & Qt::AlignBottom) top += room - lines.height;

  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  for (const QTextLine& line : lines.lines) {
    const int end = line.textStart() + line.textLength();
    int at = line.textStart();
    while (at < end) {
      graphemes.setPosition(at);
      int next = graphemes.toNextBoundary();
      if (next < 0 || next > end) next = end;
      const qreal x0 = line.cursorToX(at);
      const qreal x1 = line.cursorToX(next);
      Glyph g;
      g.text = text.mid(at, next - at);
      g.blank = g.text.trimmed().isEmpty();
      g.origin = QPointF(kTextMargin + x0, top + line.y() + line.ascent());
      g.box = QRectF(kTextMargin + std::min(x0, x1), top + line.y(), std::abs(x1 - x0), line.height());
      if (!g.blank) bounds_ = bounds_.isNull() ? g.box : bounds_.united(g.box);
      glyphs_.push_back(g);
      at = next;
    }
  }
}

QSize LabelText::NaturalSize(const TextStyle& style, QSize area) {
  QTextLayout layout(Displayed(style.caption), style.font);
  const qreal width = style.wordWrap ? std::max(1, area.width() - 2 * kTextMargin) : 1e6;
  const Lines lines = LayOut(layout, style, width);
  const int w = style.wordWrap ? area.width() : int(std::ceil(lines.width)) + 2 * kTextMargin;
  return {w, int(std::ceil(lines.height)) + 2 * kTextMargin};
}

void LabelText::Draw(QPainter& painter, const Glyph& glyph) const {
  if (glyph.blank) return;
  if (outline_.isValid()) {
    // The character drawn a pixel away all round in the outline's colour, then itself on top.
    const QPen pen = painter.pen();
    painter.setPen(outline_);
    for (const QPointF& step : {QPointF(-1, -1), QPointF(0, -1), QPointF(1, -1), QPointF(-1, 0), QPointF(1, 0),
                                QPointF(-1, 1), QPointF(0, 1), QPointF(1, 1)})
      painter.drawText(glyph.origin + step, glyph.text);
    painter.setPen(pen);
  }
  painter.drawText(glyph.origin, glyph.text);
}

void LabelText::DrawAll(QPainter& painter) const {
  painter.setFont(font_);
  for (const Glyph& g : glyphs_) Draw(painter, g);
}

}  // namespace vp::controls::label
