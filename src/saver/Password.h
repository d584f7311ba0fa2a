#pragma once
#include "forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vp::saver {

// The longest password the dialog accepts.
inline constexpr int kMaxPasswordLength = 25;

// Each character becomes what its key types without Shift (letters as capitals), so the player
// can compare what is typed there without regard to Shift. A character that no key types
// becomes QChar(0).
QString NormalisePassword(const QString& text);

// The dialog that sets the screen saver's own password. Both programs show it: the screen-saver
// program for "/A" (modeless, the program ends when it closes) and the options dialog (modal).
// OK saves through the settings writer of the program that shows it; Cancel (and Esc) saves
// nothing. Both unload it.
class Password : public forms::Form {
  Q_OBJECT

 public:
  explicit Password(QWidget* parent = nullptr);

  QLineEdit* NewPassword() const { return newPassword_; }
  QLineEdit* NewPassword2() const { return newPassword2_; }
  QPushButton* OK() const { return ok_; }
  QPushButton* Cancel() const { return cancel_; }

  void OK_Click();
  void Cancel_Click();

 protected:
  void Load() override;
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* AddPasswordBox(const QString& name, const QRect& px);
  // A password switches the screen saver's password protection on, an empty one off.
  void SetPasswordSwitch(bool on);
  // True when a character of `text` is one no key types; the user is told and the boxes emptied.
  bool RefuseUntypable(const QString& text);

  QLineEdit* newPassword_;
  QLineEdit* newPassword2_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vp::saver
