#pragma once
#include <QObject>
#include <QTimer>

namespace vp::player {

// A timer that counts on the seconds-since-midnight clock rather than on the wall: tests move
// an injected clock on instead of waiting. It wakes at most a quarter second after its time.
class ClockTimer : public QObject {
  Q_OBJECT

 public:
  explicit ClockTimer(QObject* parent = nullptr);

  void setInterval(int ms) { intervalMs_ = ms; }
  int interval() const { return intervalMs_; }
  // Enabling starts the count anew, as the old timer control did.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }

 signals:
  void Timer();
  // The timer has looked at the clock (and fired if its time had come); a test that moved its
  // clock on waits for this before it checks that nothing fired too early.
  void ClockChecked();

 private:
  void Check();
  double Elapsed() const;

  QTimer wake_;
  int intervalMs_ = 1000;
  bool enabled_ = false;
  double start_ = 0;
};

}  // namespace vp::player
