#pragma once
#include "DescriptionForm.h"

namespace vp::dialogs {

// "Edit description of picture": the description of the current slide.
class desc_2 : public DescriptionForm {
  Q_OBJECT

 public:
  // Works on slide `slide` of the show in memory.
  desc_2(QWidget* parent, int slide);
  ~desc_2() override;

 protected:
  void Load() override;
  void Step() override;
};

}  // namespace vp::dialogs
