#pragma once
#include "SlideChanges.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vp::dialogs {

class DelayBox;

// "Number of seconds to display picture": the display time of one slide (or, with "Copy to
// all", of every slide). There is no cancel button: "&Ok" keeps whatever the box holds.
class delays : public forms::Form {
  Q_OBJECT

 public:
  // Works on slide `slide` of the show in memory.
  delays(QWidget* parent, int slide);
  ~delays() override;

  QLineEdit* Text1;
  QScrollBar* VScroll1;
  QCheckBox* Check1;
  QLabel* Label1;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};  // 0 Ok, 1 Help

  // What "&Ok" changed.
  SlideChanges Changes;

 protected:
  void Load() override;

 private:
  void Ok();

  int slide_;
  DelayBox* delay_;
};

}  // namespace vp::dialogs
