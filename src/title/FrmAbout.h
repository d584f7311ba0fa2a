#pragma once
#include <QColor>
#include <QTimer>
#include <vector>

#include "forms/Form.h"

class QPushButton;

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// One line of the about box's credits: its text, colour, how long it stays after its effect,
// and the effect that brings it in.
struct CreditLine {
  QString Text;
  QColor Colour;
  int HoldMs;
  int Effect;
};
const std::vector<CreditLine>& CreditLines();

// The about box: a title, credits that cycle for as long as it is open, and OK (Esc too).
class FrmAbout : public forms::Form {
  Q_OBJECT

 public:
  explicit FrmAbout(QWidget* parent = nullptr);

  controls::FxLabel* FXLabel3;      // the background
  controls::FxLabel* FXLabel1;      // the large title over the upper part
  controls::FxLabel* fxLblCredits;  // the credits, inside the title
  controls::FxLabel* FXLabel2;      // the line along the bottom
  QPushButton* Command1;            // "OK"

  // Index in CreditLines() of the line shown last (-1 before the first).
  int CreditIndex() const { return shown_; }

 protected:
  void Load() override;
  void Activate() override;

 private:
  void FXLabel1_Notify();
  void fxLblCredits_Notify();
  void NextCredit();

  size_t position_ = 0;
  int shown_ = -1;
  QTimer hold_;
};

}  // namespace vp::dialogs
