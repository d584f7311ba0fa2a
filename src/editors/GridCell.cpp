#include "GridCell.h"

namespace vp::editors {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

GridCell::GridCell(QWidget* parent, Qt::Alignment alignment) : QLabel(parent) {
  setAlignment(alignment | Qt::AlignVCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setIndent(kTextMargin);
  // Without this the label would not paint its Window colour, and a selected cell would show no
  // blue.
  setAutoFillBackground(true);
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  SetSelected(false);
}

void GridCell::SetCellText(const QString& text) {
  text_ = text;
  const int room = contentsRect().width() - 2 * kTextMargin;
  const QString shown = fontMetrics().horizontalAdvance(text) <= room
                            ? text
                            : fontMetrics().elidedText(text, Qt::ElideRight, room);
  setText(shown);
  setToolTip(shown == text ? QString() : text);
  setAccessibleName(text);
}

void GridCell::SetSelected(bool selected) {
  selected_ = selected;
  QPalette p = palette();
  p.setColor(QPalette::Window, selected ? QColor(0, 0, 128) : QColor(Qt::white));
  p.setColor(QPalette::WindowText, selected ? QColor(Qt::white) : QColor(Qt::black));
  setPalette(p);
}

}  // namespace vp::editors
