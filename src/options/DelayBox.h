#pragma once
#include <QObject>
#include <QRect>
#include <QString>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace vp::dialogs {

// A delay box with its spinner, as the picture dialogs and the random editor have it: a centred
// text box of at most three digits (`Text1`) and a small vertical scroll bar (`VScroll1`,
// resting at 50) whose up arrow adds a second and whose down arrow takes one away. Typing
// builds the number freely ("12" is twelve); the limits of 4 to 999 seconds apply when the box
// is left, when the value is read and on the spinner.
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

  // The delay within its limits, whatever is being typed.
  int Value() const;
  // Writes the value, within the limits, as text.
  void SetValue(int seconds);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Writes the text back as the delay it stands for.
  void Normalise();
  void Spun(int value);
};

}  // namespace vp::dialogs
