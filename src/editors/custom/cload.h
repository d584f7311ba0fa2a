#pragma once
#include "ShowNameDialog.h"

namespace vp::dialogs {

// "Load Vuemont": loads a show file of ProgramFolder into the editor's show. Loaded() tells the
// editor to show the loaded show from its first slide.
class cload : public ShowNameDialog {
  Q_OBJECT

 public:
  explicit cload(QWidget* parent = nullptr);
  bool Loaded() const { return loaded_; }

 protected:
  void Ok() override;

 private:
  bool loaded_ = false;
};

}  // namespace vp::dialogs
