#pragma once
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vp::player {

// `Frame1` of the player form: the password prompt that may stand between a stop request and
// the end of a screen-saver run. Its handlers are the form's.
class PasswordFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit PasswordFrame(QWidget* parent);

  // Gives the prompt its look and its size, the first time it is about to show, so that nothing
  // of it costs the player's start before the first picture.
  void LayOut();

  QLabel* Label1;       // "This screen saver is password protected. ..."
  QLineEdit* Text1;     // the password, shown as "*"
  QPushButton* Command1;  // "&Ok"
  QPushButton* Command2;  // "&Cancel"
  QLabel* Label2;       // "Invalid password!", white on red

 private:
  bool laidOut_ = false;
};

}  // namespace vp::player
