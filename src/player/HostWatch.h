#pragma once
#include <QObject>
#include <QSize>
#include <QTimer>

namespace vp::player {

// What can end a run from outside: SIGTERM, SIGINT or SIGHUP (a screen-saver host stopping its
// hack, the system, the terminal), and, when the player is drawn into another program's window,
// that window going away. Also follows the size of that window.
class HostWatch : public QObject {
  Q_OBJECT

 public:
  // `hostWindow` 0: no host window, only the signal is watched.
  explicit HostWatch(unsigned long hostWindow, QObject* parent = nullptr);
  ~HostWatch() override;

  unsigned long HostWindow() const { return host_; }
  QSize HostSize() const { return size_; }

 signals:
  void EndRequested();
  void HostResized(QSize size);

 private:
  void Poll();

  unsigned long host_;
  QSize size_;
  QTimer poll_;
};

}  // namespace vp::player
