#include "HostWatch.h"

#include "platform/TerminationSignals.h"
#include "platform/X11Display.h"

namespace vp::player {

HostWatch::HostWatch(unsigned long hostWindow, QObject* parent) : QObject(parent), host_(hostWindow) {
  connect(&platform::TerminationSignals::Instance(), &platform::TerminationSignals::Requested, this,
          &HostWatch::EndRequested);
  if (host_ != 0) {
    size_ = platform::x11::ClientSize(host_);
    // A light look twice a second: the host's destruction reaches us as a vanished window.
    connect(&poll_, &QTimer::timeout, this, &HostWatch::Poll);
    poll_.start(500);
  }
}

HostWatch::~HostWatch() = default;

void HostWatch::Poll() {
  if (!platform::x11::WindowExists(host_)) {
    poll_.stop();
    emit EndRequested();
    return;
  }
  const QSize now = platform::x11::ClientSize(host_);
  if (now != size_ && !now.isEmpty()) {
    size_ = now;
    emit HostResized(now);
  }
}

}  // namespace vp::player
