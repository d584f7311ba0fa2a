#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vp::player {

// During a screen-saver run the show plays on the primary monitor and every other monitor is
// covered in black. The covers follow monitors being added, removed or made primary.
class ScreenCovers : public QObject {
  Q_OBJECT

 public:
  ScreenCovers();
  ~ScreenCovers() override;

  // The cover windows shown now, one per monitor other than the primary.
  std::vector<QWidget*> Covers() const;

 signals:
  // The primary monitor changed or went: the show moves to the new primary monitor.
  void PrimaryChanged();

 private:
  void Rebuild();
  std::vector<QPointer<QWidget>> covers_;
};

}  // namespace vp::player
