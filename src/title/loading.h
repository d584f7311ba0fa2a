#pragma once
#include "forms/ControlArray.h"
#include "forms/Form.h"

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// The splash window shown while the program starts to configure; its labels reveal one after
// another, each when the one before has finished its effect. The title screen unloads it.
class loading : public forms::Form {
  Q_OBJECT

 public:
  explicit loading(QWidget* parent = nullptr);

  controls::FxLabel* FXLabel1;  // the background
  controls::FxLabel* FXLabel2;  // "Vuemont"
  controls::FxLabel* FXLabel6;
  controls::FxLabel* FXLabel3;
  controls::FxLabel* FXLabel4;  // credits
  controls::FxLabel* FXLabel5;  // "Now loading...please wait."

 protected:
  void Activate() override;

 private:
  void RevealAfter(controls::FxLabel* done, controls::FxLabel* next);
};

// The splash of this run: start-up shows it without waiting for it, the title screen unloads
// it when it first becomes active (a second unload does nothing).
void ShowSplash();
void UnloadSplash();
bool SplashShown();

}  // namespace vp::dialogs
