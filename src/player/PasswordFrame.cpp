#include "PasswordFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vp::player {

PasswordFrame::PasswordFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Slide Show Screen Saver"), parent),
      Label1(new QLabel(QStringLiteral("This screen saver is password protected. Please enter a valid password."), this)),
      Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("&Ok"), this)),
      Command2(new QPushButton(QStringLiteral("&Cancel"), this)),
      Label2(new QLabel(QStringLiteral("Invalid password!"), this)) {
  setObjectName(QStringLiteral("Frame1"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1->setObjectName(QStringLiteral("Text1"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2->setObjectName(QStringLiteral("Command2"));
  Label2->setObjectName(QStringLiteral("Label2"));

  // A light dialog on the black player form.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setFixedSize(360, 170);

  Label1->setWordWrap(true);
  Label1->setGeometry(16, 26, 328, 40);
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  Text1->setGeometry(16, 72, 328, 26);
  Command1->setGeometry(16, 128, 90, 28);
  Command2->setGeometry(254, 128, 90, 28);
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  QPalette warn = Label2->palette();
  warn.setColor(QPalette::Window, Qt::red);
  warn.setColor(QPalette::WindowText, Qt::white);
  Label2->setPalette(warn);
  Label2->setGeometry(116, 104, 128, 20);
  Label2->hide();
  hide();
}

}  // namespace vp::player
