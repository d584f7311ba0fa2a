#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace vp::controls::label {

// The pace of one running effect: a frame timer at the display's rate repaints the control,
// whose paint reads Progress() from the elapsed time, so a slow frame never slows the effect.
// Never blocks: the effect advances while the event loop runs.
class EffectRun : public QObject {
  Q_OBJECT

 public:
  // `control` is the widget that shows the effect; the run belongs to it and must not outlive it.
  explicit EffectRun(QWidget* control);

  // (Re)starts a run of `seconds`; 0 finishes at the next turn of the event loop.
  void Start(double seconds);
  // Ends a run without finished().
  void Stop();
  bool Running() const { return running_; }
  // 0 at the start, 1 at the end and whenever no run is going on.
  double Progress() const;

 signals:
  // The run has reached its end; the control has drawn its last frame.
  void finished();

 private:
  void Tick();

  QWidget* control_;
  QTimer frames_;
  QElapsedTimer clock_;
  double seconds_ = 0;
  bool running_ = false;
};

}  // namespace vp::controls::label
