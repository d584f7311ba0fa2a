#include "PasswordFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/label/Fonts.h"
#include "forms/Controls.h"

namespace vp::player {
namespace {

QFont PromptFont() { return controls::ControlFont(QStringLiteral("MS Sans Serif"), 8.25, true); }

}  // namespace

PasswordFrame::PasswordFrame(QWidget* parent) : QGroupBox(QStringLiteral("Slide Show Screen Saver"), parent) {
  setObjectName(QStringLiteral("Frame1"));
  const QFont font = PromptFont();
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"),
                           QStringLiteral("This screen saver is password protected. Please enter a valid password."),
                           forms::Twips(120, 300, 4710, 600), font);
  Text1 = forms::Place(new QLineEdit(this), QStringLiteral("Text1"), forms::Twips(120, 960, 4710, 345), font);
  Label2 = forms::AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Invalid password!"),
                           forms::Twips(1425, 1395, 2100, 300), font);
  Command1 = forms::AddButton(this, QStringLiteral("Command1"), QStringLiteral("&Ok"), forms::Twips(120, 1800, 1200, 345), font);
  Command2 = forms::AddButton(this, QStringLiteral("Command2"), QStringLiteral("&Cancel"),
                              forms::Twips(3630, 1800, 1200, 345), font);
  hide();
}

void PasswordFrame::LayOut() {
  if (laidOut_) return;
  laidOut_ = true;
  // A light dialog on the black player form, in the dialog font rather than the form's large one.
  setFont(PromptFont());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setFixedSize(forms::Twips(0, 0, 4950, 2250).size());

  Label1->setWordWrap(true);
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  // Not a dialog of its own: Enter on a focused button presses it only as an auto-default one.
  Command1->setAutoDefault(true);
  Command2->setAutoDefault(true);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  QPalette warn = Label2->palette();
  warn.setColor(QPalette::Window, Qt::red);
  warn.setColor(QPalette::WindowText, Qt::white);
  Label2->setPalette(warn);
  Label2->hide();
}

}  // namespace vp::player
