#pragma once
#include "SlideChanges.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vp::dialogs {

// "Swap positions": the current slide changes places with the one chosen from the list of all
// slides, all seven fields with it.
class Swap : public forms::Form {
  Q_OBJECT

 public:
  // Works on slide `slide` of the show in memory.
  Swap(QWidget* parent, int slide);
  ~Swap() override;

  // The list's text for slide `n`: its number with a leading blank, its picture and description.
  static QString ItemText(int n);

  QListWidget* List1;
  QLabel* Label1;
  QLabel* Label2;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};  // 0 Swap, 1 Cancel

  // The slide the current one changed places with (0 for none), and what that changed.
  int SwappedWith = 0;
  SlideChanges Changes;

 protected:
  void Load() override;

 private:
  void DoSwap();

  int slide_;
};

}  // namespace vp::dialogs
