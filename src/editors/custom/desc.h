#pragma once
#include "DescriptionForm.h"
#include "SlideEdits.h"

class QLabel;

namespace vp::dialogs {

// "Enter descriptions for selected pictures": walks through the slides the add dialog has just
// created and asks for the description of each.
class desc : public DescriptionForm {
  Q_OBJECT

 public:
  desc(QWidget* parent, AddedRange added);
  ~desc() override;

  QLabel* Label1;  // "Editing n / total"

  // The counter's text for `position` of `total`.
  static QString CounterText(int position, int total);

 protected:
  void Load() override;
  void Step() override;

 private:
  void ShowPosition();

  AddedRange added_;
  int position_ = 1;
};

}  // namespace vp::dialogs
