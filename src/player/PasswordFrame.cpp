#include "PasswordFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/label/Fonts.h"

namespace vp::player {
namespace {

// The instruction wraps at about this many average characters.
constexpr int kInstructionChars = 44;

}  // namespace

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
  hide();
}

void PasswordFrame::LayOut() {
  if (laidOut_) return;
  laidOut_ = true;
  // A light dialog on the black player form, in the dialog font rather than the form's large one.
  setFont(controls::ControlFont(QStringLiteral("MS Sans Serif"), 8.25, true));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  Label1->setWordWrap(true);
  Label1->setFixedWidth(fontMetrics().averageCharWidth() * kInstructionChars);
  Label1->setFixedHeight(Label1->heightForWidth(Label1->width()));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  Label2->setContentsMargins(6, 2, 6, 2);
  QPalette warn = Label2->palette();
  warn.setColor(QPalette::Window, Qt::red);
  warn.setColor(QPalette::WindowText, Qt::white);
  Label2->setPalette(warn);
  // The warning comes and goes without moving the buttons.
  QSizePolicy keep = Label2->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Label2->setSizePolicy(keep);
  Label2->hide();

  // Sized by its texts: instruction, box, warning, then Ok and Cancel at the two sides.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(Text1, 1, 0, 1, 3);
  grid->addWidget(Label2, 2, 0, 1, 3, Qt::AlignHCenter);
  grid->addWidget(Command1, 3, 0, Qt::AlignLeft);
  grid->addWidget(Command2, 3, 2, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->activate();
}

}  // namespace vp::player
