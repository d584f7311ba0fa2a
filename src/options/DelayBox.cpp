/*
 * Joins a text box and a scroll bar into one number entry whose only stored value is the text.
 * Reads parse and clamp that text, and writes clamp before setting it. The bar holds no value:
 * moving it off its rest becomes one step on the number, then it is put back.
 */
#include "DelayBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <algorithm>

#include "forms/Style.h"

namespace vp::dialogs {

int DelayBox::DelayFromText(const QString& text) {
  long value = 0;
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  // Beyond the box's three digits the value is above the limit anyway; stop before it overflows.
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9') && value <= kMaxDelay; ++i)
    value = value * 10 + (text[i].unicode() - '0');
  // "12345" stops at 1234 and gives 999; empty text leaves 0 and gives 4.
  return int(std::clamp<long>(value, kMinDelay, kMaxDelay));
}

DelayBox::DelayBox(QWidget* parent, const QRect& textPlace, const QRect& spinnerPlace) : QObject(parent) {
  Text1 = new QLineEdit(parent);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(textPlace);
  Text1->setFont(forms::Font(QStringLiteral("Arial"), 13.5));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setMaxLength(3);
  // Digits only, typed or pasted; the editing keys (Backspace, Delete, the arrows) work as in any box.
  Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), Text1));
  Text1->setAccessibleName(QStringLiteral("Delay in seconds"));
  Text1->installEventFilter(this);
  connect(Text1, &QLineEdit::editingFinished, this, &DelayBox::Normalise);

  VScroll1 = new QScrollBar(Qt::Vertical, parent);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(spinnerPlace);
  VScroll1->setRange(0, 100);
  VScroll1->setValue(kSpinnerRest);
  VScroll1->setAccessibleName(QStringLiteral("Delay up or down"));
  // Connected after the resting value is set, so construction does not count as a spin.
  connect(VScroll1, &QScrollBar::valueChanged, this, &DelayBox::Spun);
}

int DelayBox::Value() const { return DelayFromText(Text1->text()); }

void DelayBox::SetValue(int seconds) { Text1->setText(QString::number(std::clamp(seconds, kMinDelay, kMaxDelay))); }

bool DelayBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::FocusOut) Normalise();
  return QObject::eventFilter(watched, event);
}

void DelayBox::Normalise() {
  const QString kept = QString::number(Value());
  // Setting equal text would still move the cursor and drop the undo history.
  if (Text1->text() != kept) Text1->setText(kept);
}

void DelayBox::Spun(int value) {
  // Putting the bar back below emits valueChanged again; without this return that nested call
  // would take a second off.
  if (value == kSpinnerRest) return;
  // Only the direction counts: 49 and 40 both add one second.
  const int step = value < kSpinnerRest ? 1 : -1;
  SetValue(Value() + step);
  VScroll1->setValue(kSpinnerRest);
  Text1->setFocus();
}

}  // namespace vp::dialogs
