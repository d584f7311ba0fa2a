#include "GridCell.h"

#include <QPainter>

#include "options/DialogLabels.h"

namespace vp::editors {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

GridCell::GridCell(QWidget* parent, Qt::Alignment alignment) : QLabel(parent) {
  setAlignment(alignment | Qt::AlignVCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setIndent(kTextMargin);
  setAutoFillBackground(true);
  setTextFormat(Qt::PlainText);
  // The cell takes the focus but no text interaction, so that the mouse passes to the editor.
  setTextInteractionFlags(Qt::NoTextInteraction);
  setMouseTracking(true);
  SetSelected(false);
}

void GridCell::SetCellText(const QString& text) {
  if (text == text_ && !this->text().isNull()) return;
  text_ = text;
  const int room = contentsRect().width() - 2 * kTextMargin;
  const QString shown =
      paths_ ? dialogs::FitPath(fontMetrics(), text, room) : fontMetrics().elidedText(text, Qt::ElideRight, room);
  setText(shown.isNull() ? QStringLiteral("") : shown);
  // Only a cut text needs the whole one beside it; a cell that shows all reads out as it shows.
  const QString whole = shown == text ? QString() : text;
  if (toolTip() != whole) setToolTip(whole);
  if (accessibleName() != whole) setAccessibleName(whole);
}

void GridCell::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  p.drawRect(contentsRect().adjusted(1, 1, -2, -2));
}

void GridCell::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void GridCell::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

void GridCell::SetSelected(bool selected) {
  selected_ = selected;
  QPalette p = palette();
  p.setColor(QPalette::Window, selected ? QColor(0, 0, 128) : QColor(Qt::white));
  p.setColor(QPalette::WindowText, selected ? QColor(Qt::white) : QColor(Qt::black));
  setPalette(p);
}

}  // namespace vp::editors
