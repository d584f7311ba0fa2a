#pragma once
#include <QLabel>

namespace vp::editors {

// One cell of the editor's grid: white, bordered, one line. A text wider than the cell is shown
// cut with "…" at its end, and the whole text is then its tool tip and accessible name. A cell
// that has the keyboard focus shows it with a dotted frame inside its border.
class GridCell : public QLabel {
  Q_OBJECT

 public:
  GridCell(QWidget* parent, Qt::Alignment alignment);

  void SetCellText(const QString& text);
  // A cell of a path column shortens a text too wide for it in the middle, keeping the file
  // name whole.
  void SetShowsPaths(bool paths) { paths_ = paths; }
  const QString& CellText() const { return text_; }
  // White text on dark blue, or black on white.
  void SetSelected(bool selected);
  bool Selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString text_;
  bool selected_ = false;
  bool paths_ = false;
};

}  // namespace vp::editors
