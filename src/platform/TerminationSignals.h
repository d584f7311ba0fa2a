#pragma once
#include <QObject>

namespace vp::platform {

// SIGTERM, SIGINT and SIGHUP delivered as a Qt signal on the event loop, so that a host that
// ends its screen saver by a signal gets an orderly end (windows closed, the player told).
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // The one watcher of the process; installs the handlers on first use.
  static TerminationSignals& Instance();
  // The watcher if a part of the program has asked for it, else nullptr (nothing is installed).
  static TerminationSignals* Existing();
  // The signal number of the last request, 0 before any.
  int LastSignal() const { return last_; }

 signals:
  void Requested(int signalNumber);

 private:
  TerminationSignals();
  void Drain();
  int last_ = 0;
};

}  // namespace vp::platform
