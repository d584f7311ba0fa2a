#pragma once
#include <QCheckBox>
#include <array>

#include "forms/ControlArray.h"
#include "forms/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace vp::controls {
class FxImage;
}

namespace vp::dialogs {

// "Select effects to be used by the RANDOM VUEMONT and RANDOM EFFECT in CUSTOM vuemont.":
// which effects random choice may draw, with a live preview of each effect ticked, and how fast
// randomly chosen effects run. "Ok" writes the effect-selection file and the speed setting;
// "Cancel" changes nothing.
class frmEffects : public forms::Form {
  Q_OBJECT

 public:
  explicit frmEffects(QWidget* parent = nullptr);

  // Element 0 is the hidden template; 1 to 120 make the grid of 5 columns by 24 rows (113
  // effects; 114 to 120 are hidden).
  forms::ControlArray<QCheckBox> Checkbox{QStringLiteral("Checkbox")};
  controls::FxImage* FXImage1;
  QLabel* Label1;
  QRadioButton* Option1;  // "Slow"
  QRadioButton* Option2;  // "Normal"
  QRadioButton* Option3;  // "Fast"
  QPushButton* SSCommand1;
  QPushButton* SSCommand2;
  QPushButton* SSCommand3;
  QPushButton* SSCommand4;

  // The speed the preview uses until "Ok": 1 fast, 2 normal, 3 slow.
  int SpeedWorkingCopy = 1;
  // True once "Ok" has stored the choice.
  bool Accepted() const { return accepted_; }

  static constexpr int kColumns = 5;
  static constexpr int kRows = 24;

 protected:
  void Load() override;
  void Activate() override;

 private:
  std::array<QRadioButton*, 3> SpeedOptions() const;
  void CreateGrid();
  void Checkbox_Click(int index);
  void SetTextColour(QCheckBox* box);
  void SelectAll();
  void DeselectAll();
  void Accept();

  bool accepted_ = false;
};

}  // namespace vp::dialogs
