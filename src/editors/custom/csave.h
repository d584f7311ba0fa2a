#pragma once
#include "ShowNameDialog.h"

namespace vp::dialogs {

// "Save Vuemont": saves the editor's show under a name in ProgramFolder, replacing a file of that
// name. A cancel or a failed save sets SaveAborted.
class csave : public ShowNameDialog {
  Q_OBJECT

 public:
  explicit csave(QWidget* parent = nullptr);
  bool Saved() const { return saved_; }

 protected:
  void Ok() override;
  void Cancel() override;

 private:
  bool saved_ = false;
};

}  // namespace vp::dialogs
