#pragma once
#include <QButtonGroup>

class QRadioButton;
class QWidget;

namespace vp::forms {

// The option buttons that stand on one frame (or straight on one window) are one choice: exactly
// one of them is chosen, whatever options stand on frames inside that frame, and Tab lands on
// the chosen one (on the first while none is), so that Space cannot change a choice by accident.
class OptionGroup : public QButtonGroup {
  Q_OBJECT

 public:
  // The group of the options standing straight on `frame`; made with its first option.
  static OptionGroup* Of(QWidget* frame);
  void AddOption(QRadioButton* option);

 private:
  explicit OptionGroup(QWidget* frame);
  void MoveTabStop();
};

}  // namespace vp::forms
