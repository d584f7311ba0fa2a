/*
 * Builds the password dialog and stores what is typed in it. Both boxes go through
 * NormalisePassword first, so the text that is compared, measured and saved is the one without
 * Shift. OK_Click then checks the match, the length and the untypable characters in that order,
 * and saves the settings before it sets the desktop's switch. A refused password leaves the dialog
 * open, while a saved one unloads it, as Cancel does.
 */
#include "Password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Settings.h"
#include "core/Trace.h"
#include "forms/Controls.h"
#include "forms/Style.h"
#include "platform/Events.h"
#include "platform/KeyboardMap.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/Registry.h"

namespace vp::saver {
namespace {

const QString kMismatchText =
    QStringLiteral("The new and confirmed passwords do not match. Please type them again.");
const QString kMismatchTitle = platform::kStandardTitle;
const QString kChangeTitle = QStringLiteral("Change Password");
// A character that no key types could never be typed at the player's prompt.
const QString kUntypableText = QStringLiteral(
    "The new password holds a character that no key of this keyboard types.\n"
    "Please type the password again, using only characters of your keyboard.");

// The desktop keeps no other place for the switch, so the password itself decides it.
const QString kSwitchFailedText = QStringLiteral(
    "The password was saved, but the switch that makes the screen saver ask for it could not be written to %1.");

QFont DialogFont() { return forms::Font(QStringLiteral("MS Sans Serif"), 8.25, true); }

QString TooLongText() {
  return "New password too long" + QString("\n") + "Maximum length " + core::NumberText(long(kMaxPasswordLength)) +
         " chars";
}

}  // namespace

// The result depends on the keyboard map in force at the call, so the same text can normalise
// differently after a change of layout.
QString NormalisePassword(const QString& text) {
  return platform::CurrentKeyboardMap().UnshiftedCharacters(text);
}

Password::Password(QWidget* parent) : Form(parent, QStringLiteral("Password")) {
  setWindowTitle("Change  Password");
  const QSize client = forms::Twips(0, 0, 5265, 1575).size();
  SetOuterSize(client.width() + forms::kFrameWidth, client.height() + forms::kFrameHeight);
  const QFont font = DialogFont();
  setFont(font);

  forms::AddLabel(this, "Label1", "Change password for Vuemont Plexa screen saver", forms::Twips(0, 120, 5265, 255), font)
      ->setAlignment(Qt::AlignCenter);
  forms::AddLabel(this, "Label2", "New Password:", forms::Twips(120, 540, 2100, 255), font);
  // Qt's Tab order follows the order of creation, so making the boxes before the buttons leads
  // from the new password to its confirmation, then to OK and Cancel.
  newPassword_ = AddPasswordBox("NewPassword", forms::Twips(2280, 495, 1680, 315));
  forms::AddLabel(this, "Label3", "Confirm new password:", forms::Twips(120, 1005, 2100, 255), font);
  newPassword2_ = AddPasswordBox("NewPassword2", forms::Twips(2280, 960, 1680, 315));
  ok_ = forms::AddButton(this, "OK", "OK", forms::Twips(4140, 480, 1005, 345), font);
  cancel_ = forms::AddButton(this, "Cancel", "Cancel", forms::Twips(4140, 945, 1005, 345), font);
  ok_->setDefault(true);  // Enter in a box is OK
  SetCancelButton(cancel_);
  connect(ok_, &QPushButton::clicked, this, &Password::OK_Click);
  connect(cancel_, &QPushButton::clicked, this, &Password::Cancel_Click);
}

QLineEdit* Password::AddPasswordBox(const QString& name, const QRect& px) {
  auto* box = forms::Place(new QLineEdit(this), name, px, DialogFont());
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet("lineedit-password-character: 42;");  // "*"
  return box;
}

// The boxes start empty and the stored password is not shown. OK on two untouched boxes therefore
// removes the password: they match, and the empty text is saved.
void Password::Load() {
  newPassword_->clear();
  newPassword2_->clear();
}

void Password::showEvent(QShowEvent* event) {
  Form::showEvent(event);
  newPassword_->setFocus();
}

void Password::OK_Click() {
  // Both boxes must be normalised before the comparison, or a slip of Shift would count as a
  // mismatch: "Rose" and "rOSE" both become "ROSE". The boxes keep the normalised text when the
  // dialog stays open.
  newPassword_->setText(NormalisePassword(newPassword_->text()));
  newPassword2_->setText(NormalisePassword(newPassword2_->text()));
  const QString password = newPassword_->text();
  if (password != newPassword2_->text()) {
    platform::MessageBox({kMismatchText, kMismatchTitle, platform::MsgIcon::Critical}, this);
    return;
  }
  // The limit is inclusive: 25 characters are saved, 26 skip this block and reach the message at
  // the end with the dialog still open.
  if (password.size() <= kMaxPasswordLength) {
    // Two different untypable characters both become QChar(0) and so pass the comparison above.
    // This test has to come before the settings are touched.
    if (RefuseUntypable(password)) return;
    core::CurrentSettings().SaverPassword = password;  // empty: no password
    platform::DoEvents();
    core::SaveSettings();
    // Follows the save because the failure message says that the password was saved. A failed
    // switch does not stop the dialog from closing.
    SetPasswordSwitch(!password.isEmpty());
    platform::DoEvents();
    core::LoadSettings();
    platform::DoEvents();
    Unload();
    return;
  }
  platform::MessageBox({TooLongText(), kChangeTitle, platform::MsgIcon::Exclamation}, this);
}

void Password::SetPasswordSwitch(bool on) {
  if (platform::WriteRegistryString(platform::kDesktopKey, platform::kUsePasswordValue, on ? "1" : "0")) return;
  platform::MessageBox({kSwitchFailedText.arg(platform::DisplayPath(platform::RegistryFilePath())), kChangeTitle, platform::MsgIcon::Exclamation},
                       this);
}

bool Password::RefuseUntypable(const QString& text) {
  // Works on normalised text only, since QChar(0) is the mark NormalisePassword leaves.
  if (!text.contains(QChar(0))) return false;
  newPassword_->clear();
  newPassword2_->clear();
  platform::MessageBox({kUntypableText, kChangeTitle, platform::MsgIcon::Exclamation}, this);
  newPassword_->setFocus();
  return true;
}

void Password::Cancel_Click() { Unload(); }

}  // namespace vp::saver
