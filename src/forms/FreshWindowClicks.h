#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

namespace vp::forms {

// The second click of a double click that opened a window lands in the new window, on whatever
// stands under the pointer there (a double click on "Edit Slide Show" would pick a grid cell and
// open "Select new picture"). A press that reaches a window which a click brought up less than
// the double-click interval ago is therefore not acted on, nor its release. Windows opened
// otherwise take clicks at once. Times come from the program's clock.
class FreshWindowClicks : public QObject {
  Q_OBJECT

 public:
  // Called as a window is shown; installs the watch on the application the first time.
  static void NoteShown(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static FreshWindowClicks& Instance();
  bool Fresh(const QWidget* window, double now) const;

  double lastButtonAt_ = -1e9;   // clock seconds of the last mouse button event
  QPointer<QWidget> swallowing_;  // a press was dropped here: its release goes too
};

}  // namespace vp::forms
