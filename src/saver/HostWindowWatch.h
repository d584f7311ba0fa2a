#pragma once
#include <QObject>

#include "platform/X11Display.h"

namespace vp::saver {

// Tells when a window of another program is destroyed: the X server's DestroyNotify, read on a
// connection of our own so that no other part of the program sees these events. A window that
// does not exist (or no display) reports Gone on the next turn of the event loop.
class HostWindowWatch : public QObject {
  Q_OBJECT

 public:
  explicit HostWindowWatch(platform::x11::WindowId window, QObject* parent = nullptr);
  ~HostWindowWatch() override;

  bool IsGone() const { return gone_; }

 signals:
  void Gone();

 private:
  void ReadEvents();
  void MarkGone();

  platform::x11::WindowId window_;
  void* display_ = nullptr;  // Display*
  bool gone_ = false;
};

}  // namespace vp::saver
