#pragma once
#include "PictureChooserForm.h"

class QLabel;
class QLineEdit;

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// "Select new picture": another picture, with a new description, for the current slide; its
// delay, effect, speed and sound stay.
class cus_add2 : public PictureChooserForm {
  Q_OBJECT

 public:
  // Works on slide `slide` of the show in memory.
  cus_add2(QWidget* parent, int slide);
  ~cus_add2() override;

  controls::FxLabel* FXLabel1;  // the slide's present picture
  QLabel* Label1;               // "Enter a description of picture"
  QLineEdit* Text1;

 protected:
  void Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ok();

  int slide_;
};

}  // namespace vp::dialogs
