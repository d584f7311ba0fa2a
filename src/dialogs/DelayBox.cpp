/*
 * Pairs a three-character text box with a scroll bar used as an up/down spinner. The text is the
 * only store of the delay: typing is filtered by key, changed text is brought back to a valid
 * number, and the spinner reads the text, moves it by one and writes it back.
 */
#include "DelayBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "forms/Style.h"

namespace vp::dialogs {

// Skips leading blanks and reads digits up to the first other character, so "15x" reads as 15.
// Text without digits counts as 0, and the result is then limited to the allowed range.
int DelayBox::DelayFromText(const QString& text) {
  long value = 0;
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  // Beyond the box's three digits the value is above the limit anyway; stop before it overflows.
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9') && value <= kMaxDelay; ++i)
    value = value * 10 + (text[i].unicode() - '0');
  return int(std::clamp<long>(value, kMinDelay, kMaxDelay));
}

DelayBox::DelayBox(QWidget* parent, const QRect& textPlace, const QRect& spinnerPlace) : QObject(parent) {
  Text1 = new QLineEdit(parent);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(textPlace);
  Text1->setFont(forms::Font(QStringLiteral("Arial"), 13.5));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setMaxLength(3);
  Text1->setAccessibleName(QStringLiteral("Delay in seconds"));
  Text1->installEventFilter(this);
  connect(Text1, &QLineEdit::textChanged, this, &DelayBox::TextChanged);

  VScroll1 = new QScrollBar(Qt::Vertical, parent);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(spinnerPlace);
  VScroll1->setRange(0, 100);
  // Set before the connection below, so that taking up the rest position does not count as a spin.
  VScroll1->setValue(kSpinnerRest);
  VScroll1->setAccessibleName(QStringLiteral("Delay up or down"));
  connect(VScroll1, &QScrollBar::valueChanged, this, &DelayBox::Spun);
}

int DelayBox::Value() const { return DelayFromText(Text1->text()); }

void DelayBox::SetValue(int seconds) {
  // Limited before it is written, since the box takes three characters only.
  Text1->setText(QString::number(std::clamp(seconds, 0, kMaxDelay)));
}

// Sees key presses only; text that arrives by pasting is corrected in TextChanged.
bool DelayBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    // Control keys (backspace, the editing shortcuts) and keys without text pass; of the
    // printable characters only the digits do.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    const bool printable = !typed.isEmpty() && typed[0].unicode() >= 32;
    if (printable && !(typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'))) return true;
  }
  return QObject::eventFilter(watched, event);
}

// Replaces text that is not the plain form of its value, such as "015" by "15". The flag stops the
// nested call that setText causes.
void DelayBox::TextChanged(const QString& text) {
  if (rewriting_) return;
  const QString kept = QString::number(DelayFromText(text));
  if (kept == text) return;
  rewriting_ = true;
  Text1->setText(kept);
  rewriting_ = false;
}

// A vertical scroll bar's value falls towards its top, so a value below the rest position means
// up: 15 becomes 16. However far the bar moved, the step is one.
void DelayBox::Spun(int value) {
  if (value == kSpinnerRest) return;
  const int step = value < kSpinnerRest ? 1 : -1;
  SetValue(std::clamp(DelayFromText(Text1->text()) + step, 0, kMaxDelay));
  // Going back to rest leaves room for the next step either way; the signal this sends returns at
  // the first test.
  VScroll1->setValue(kSpinnerRest);
  Text1->setFocus();
}

}  // namespace vp::dialogs
