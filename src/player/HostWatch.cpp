#include "HostWatch.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/X11Display.h"

namespace vp::player {
namespace {

// The signal handler only writes a byte; the event loop reads it (self-pipe).
int gSignalPipe[2] = {-1, -1};
struct sigaction gOldTerm;

void OnTerm(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(gSignalPipe[1], &byte, 1);
}

}  // namespace

HostWatch::HostWatch(unsigned long hostWindow, QObject* parent) : QObject(parent), host_(hostWindow) {
  if (gSignalPipe[0] < 0 && pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) gSignalPipe[0] = gSignalPipe[1] = -1;
  if (gSignalPipe[0] >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
      char buf[16];
      while (read(gSignalPipe[0], buf, sizeof buf) > 0) {
      }
      emit EndRequested();
    });
    struct sigaction sa = {};
    sa.sa_handler = OnTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, &gOldTerm);
  }
  if (host_ != 0) {
    size_ = platform::x11::ClientSize(host_);
    // A light look twice a second: the host's destruction reaches us as a vanished window.
    connect(&poll_, &QTimer::timeout, this, &HostWatch::Poll);
    poll_.start(500);
  }
}

HostWatch::~HostWatch() {
  if (notifier_) sigaction(SIGTERM, &gOldTerm, nullptr);
}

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
