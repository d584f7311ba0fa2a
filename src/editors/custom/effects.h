#pragma once
#include <QPushButton>
#include <QString>

#include "forms/ControlArray.h"
#include "forms/Form.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollBar;

namespace vp::controls {
class FxImage;
}

namespace vp::dialogs {

// The slide the chooser is opened on: its picture, effect (114 = "Random Effect") and speed.
struct EffectChoice {
  QString PicturePath;
  int Effect = 0;
  int Speed = 0;
};

// List position p of the chooser stands for effect p - 1; position 0 for "Random Effect" (114).
int EffectOfPosition(int position);
// The position of an effect; -1 for a number outside 0..114.
int PositionOfEffect(int effect);

// The chooser's own random effect: any of 1..113 but 51, each equally likely, whatever the
// effect selection says.
int PickAnyEffect();

// "Choose effect style": the effect and speed of one slide, previewed on the slide's own
// picture. The caller reads the result after the run and applies it (to every slide when
// CopyToAll is set).
class effects : public forms::Form {
  Q_OBJECT

 public:
  effects(QWidget* parent, EffectChoice slide);
  ~effects() override;

  QLabel* Label1;
  controls::FxImage* FXImage1;
  QListWidget* List1;
  QLabel* Label2;
  QLabel* Label5;
  QScrollBar* HScroll1;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};  // 0 Preview, 1 Cancel, 2 Ok
  QCheckBox* Check1;
  QLabel* Label3;
  QLabel* Label4;

  // Set by "&Ok" with an entry chosen; the slide stays as it was otherwise.
  bool Accepted = false;
  int ChosenEffect = 0;
  int ChosenSpeed = 0;
  bool CopyToAll = false;

  // The list position last chosen.
  int LastChosen() const { return lastChosen_; }

 protected:
  void Load() override;
  void Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void ShowSlidePicture();
  void SetSpeed(int speed);
  void SelectPosition(int position);
  void List1_Click();
  void Accept();

  EffectChoice slide_;
  int lastChosen_ = -1;
  bool oneShot_ = false;
  bool activated_ = false;
  bool keyInList_ = false;
};

}  // namespace vp::dialogs
