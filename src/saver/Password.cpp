/*
 * Builds the fixed-size dialog that sets the screen saver's password and stores it in the
 * settings. The constructor lays out labels, boxes and buttons from twip rectangles through the
 * Add helpers, then centres the form and empties the boxes. OK normalises both entries first, then
 * checks in order that they match, fit the length limit and can be typed; only then does it write,
 * save and reload the settings and close. A refused entry leaves the dialog open for another try.
 */
#include "Password.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Events.h"
#include "platform/KeyboardMap.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"

namespace vp::saver {
namespace {

using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

const QString kMismatchText =
    QStringLiteral("The new and confirmed passwords do not match. Please type them again.");
const QString kMismatchTitle = QStringLiteral("Microsoft Windows");
const QString kChangeTitle = QStringLiteral("Change Password");
// A character that no key types could never be typed at the player's prompt.
const QString kUntypableText = QStringLiteral(
    "The new password holds a character that no key of this keyboard types.\n"
    "Please type the password again, using only characters of your keyboard.");

QRect Pixels(const QRect& twips) {
  return {TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()), TwipsToPixelsX(twips.width()),
          TwipsToPixelsY(twips.height())};
}

// The limit comes from the same constant that OK_Click tests, so the text and the check cannot
// drift apart.
QString TooLongText() {
  return "New password too long" + QString("\n") + "Maximum length " + core::NumberText(long(kMaxPasswordLength)) +
         " chars";
}

}  // namespace

QString NormalisePassword(const QString& text) {
  return platform::CurrentKeyboardMap().UnshiftedCharacters(text);
}

// CustomizeWindowHint drops the default title bar buttons, so with WindowTitleHint alone the form
// asks for a bare title.
Password::Password(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Password");
  setWindowTitle("Change  Password");
  // At 96 dpi a pixel is 15 twips, which makes the form 351 by 105 pixels.
  setFixedSize(TwipsToPixelsX(5265), TwipsToPixelsY(1575));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(p);
  setAutoFillBackground(true);
  QFont f;
  f.setFamilies({"MS Sans Serif", "Liberation Sans"});
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);

  AddLabel("Label1", "Change password for Windows Screen Saver", {0, 120, 5265, 255})
      ->setAlignment(Qt::AlignCenter);
  AddLabel("Label2", "New Password:", {120, 540, 2100, 255});
  newPassword_ = AddPasswordBox("NewPassword", {2280, 495, 1680, 315});
  AddLabel("Label3", "Confirm new password:", {120, 1005, 2100, 255});
  newPassword2_ = AddPasswordBox("NewPassword2", {2280, 960, 1680, 315});
  ok_ = AddButton("OK", "OK", {4140, 480, 1005, 345});
  cancel_ = AddButton("Cancel", "Cancel", {4140, 945, 1005, 345});
  // Enter in either box presses OK.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &Password::OK_Click);
  connect(cancel_, &QPushButton::clicked, this, &Password::Cancel_Click);
  // Runs last: it needs the final size for centring and both boxes for clearing.
  Load();
}

QLabel* Password::AddLabel(const QString& name, const QString& text, const QRect& twips) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setGeometry(Pixels(twips));
  return label;
}

QLineEdit* Password::AddPasswordBox(const QString& name, const QRect& twips) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setGeometry(Pixels(twips));
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet("lineedit-password-character: 42;");  // "*"
  return box;
}

QPushButton* Password::AddButton(const QString& name, const QString& text, const QRect& twips) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  button->setGeometry(Pixels(twips));
  return button;
}

// The screen's origin is added because the primary screen need not start at 0. On a 1920 pixel
// wide screen at x = 0, a 351 pixel form goes to x = 784. Without a screen the position stays as
// it is, but the boxes are still emptied.
void Password::Load() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  newPassword_->clear();
  newPassword2_->clear();
}

void Password::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  newPassword_->setFocus();
}

void Password::OK_Click() {
  // Both boxes are rewritten before they are compared, so entries that differ only in Shift count
  // as equal: on a US keyboard "abc1" and "ABC!" both become "ABC1".
  newPassword_->setText(NormalisePassword(newPassword_->text()));
  newPassword2_->setText(NormalisePassword(newPassword2_->text()));
  const QString password = newPassword_->text();
  if (password != newPassword2_->text()) {
    platform::MessageBox({kMismatchText, kMismatchTitle, platform::MsgIcon::Critical}, this);
    // Both boxes keep their normalised text here, unlike after an untypable character.
    return;
  }
  // 25 characters pass and 26 do not; the length is that of the normalised text.
  if (password.size() <= kMaxPasswordLength) {
    if (RefuseUntypable(password)) return;
    core::CurrentSettings().SaverPassword = password;  // empty: no password
    platform::DoEvents();
    // Saving must come before the reload, because until then the new password exists only in
    // memory.
    core::SaveSettings();
    platform::DoEvents();
    core::LoadSettings();
    platform::DoEvents();
    accept();
    return;
  }
  platform::MessageBox({TooLongText(), kChangeTitle, platform::MsgIcon::Exclamation}, this);
}

// Expects text that has been through NormalisePassword, which marks each untypable character as
// QChar(0). Two different untypable characters therefore pass the comparison in OK_Click as equal
// and are caught here.
bool Password::RefuseUntypable(const QString& text) {
  if (!text.contains(QChar(0))) return false;
  newPassword_->clear();
  newPassword2_->clear();
  platform::MessageBox({kUntypableText, kChangeTitle, platform::MsgIcon::Exclamation}, this);
  newPassword_->setFocus();
  return true;
}

// Raises finished just as accept does, so a loop waiting on the dialog ends either way.
void Password::Cancel_Click() { reject(); }

}  // namespace vp::saver
