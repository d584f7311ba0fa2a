#pragma once
#include "forms/Form.h"

class QPushButton;
class QScrollBar;

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// The speed of the block dissolve: a scroll bar from "Fast" (0) to "Slow" (200) whose value is
// the setting at once; there is no cancel.
class dspeed : public forms::Form {
  Q_OBJECT

 public:
  // `options`: the options window it is placed against (may be null).
  explicit dspeed(QWidget* options = nullptr);

  controls::FxLabel* FXLabel1;
  controls::FxLabel* FXLabel2;  // "Slow"
  controls::FxLabel* FXLabel3;  // "Fast"
  QScrollBar* HScroll1;
  QPushButton* SSCommand1;

 protected:
  void Load() override;

 private:
  QWidget* options_;
};

}  // namespace vp::dialogs
