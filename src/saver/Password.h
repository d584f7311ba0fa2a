#pragma once
#include <QDialog>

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
// OK saves through the settings writer of the program that shows it; Cancel saves nothing.
class Password : public QDialog {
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
  void showEvent(QShowEvent* event) override;

 private:
  void Load();
  QLabel* AddLabel(const QString& name, const QString& text, const QRect& twips);
  QLineEdit* AddPasswordBox(const QString& name, const QRect& twips);
  QPushButton* AddButton(const QString& name, const QString& text, const QRect& twips);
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
