#pragma once
#include <QDialog>

#include "ClockTimer.h"

class QLabel;

namespace vp::player {

// "No pictures to display!": tells the user that the show has no pictures, and closes itself
// after 7 seconds.
class FrmNoFiles : public QDialog {
  Q_OBJECT

 public:
  explicit FrmNoFiles(QWidget* parent = nullptr);

  QLabel* Label1;
  ClockTimer Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace vp::player
