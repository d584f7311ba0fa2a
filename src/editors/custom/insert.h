#pragma once
#include "PictureChooserForm.h"

class QLabel;
class QLineEdit;

namespace vp::dialogs {

// "Insert Picture": one new slide, with its description, before the current slide.
class insert : public PictureChooserForm {
  Q_OBJECT

 public:
  // The new slide goes before `currentSlide` and shows for `delay` seconds.
  insert(QWidget* parent, int currentSlide, int delay);
  ~insert() override;

  QLabel* Label1;   // "Enter a description of picture"
  QLineEdit* Text1;

 private:
  void Ok();

  int currentSlide_;
  int delay_;
};

}  // namespace vp::dialogs
