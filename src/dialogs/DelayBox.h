#pragma once
#include <QObject>
#include <QRect>
#include <QString>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace vp::dialogs {

// A delay box with its spinner, as the picture dialogs have it: a centred text box of at most
// three digits (`Text1`) that always holds a whole number of seconds from 4 to 999, and a small
// vertical scroll bar (`VScroll1`, resting at 50) whose up arrow adds a second and whose down
// arrow takes one away.
class DelayBox : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinDelay = 4;
  static constexpr int kMaxDelay = 999;
  static constexpr int kSpinnerRest = 50;

  // The delay a text stands for: the number it starts with (0 for none), raised to 4 and lowered
  // to 999.
  static int DelayFromText(const QString& text);

  // Makes both controls on `parent` at the given pixel rectangles.
  DelayBox(QWidget* parent, const QRect& textPlace, const QRect& spinnerPlace);

  QLineEdit* Text1;
  QScrollBar* VScroll1;

  int Value() const;
  // Writes the value as text; the box's rule applies to it.
  void SetValue(int seconds);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged(const QString& text);
  void Spun(int value);

  bool rewriting_ = false;
};

}  // namespace vp::dialogs
