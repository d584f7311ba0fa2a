#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace vp::forms {

// The second click of a double click that opened a window lands in the new window, on whatever
// stands under the pointer there (a double click on "Edit Slide Show" would pick a grid cell and
// open "Select new picture"). A window counts as brought up by a click when it shows within the
// double-click interval of one while the window that took that click is still up (a window shown
// after that one closed was opened by code). A press that reaches such a window as the click's
// second one would, within the double-click interval and distance of it, is not acted on, nor
// its release. Other clicks act at once. Times come from the program's clock.
class FreshWindowClicks : public QObject {
  Q_OBJECT

 public:
  // Called as a window is shown; installs the watch on the application the first time.
  static void NoteShown(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static FreshWindowClicks& Instance();
  void Note(QWidget* widget, double now, QPoint at);
  // Whether a press at `at` (global) is the second click of the click that opened `window`.
  bool SecondClick(const QWidget* window, double now, QPoint at) const;

  double lastButtonAt_ = -1e9;   // clock seconds of the last mouse button event
  QPoint lastButtonPos_;          // and where it was (global)
  QPointer<QWidget> lastButtonWindow_;  // and the window it went to
  QPointer<QWidget> swallowing_;  // a press was dropped here: its release goes too
};

}  // namespace vp::forms
