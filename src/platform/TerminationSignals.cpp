/*
 * Turns termination signals into Qt signals through a pipe: OnSignal writes the number as one
 * byte, and the notifier has Drain read it on the event loop, store it and emit Requested.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vp::platform {
namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int gPipe[2] = {-1, -1};
TerminationSignals* gInstance = nullptr;

void OnSignal(int number) {
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
}

}  // namespace

TerminationSignals& TerminationSignals::Instance() {
  static TerminationSignals* instance = gInstance = new TerminationSignals;  // lives until the process ends
  return *instance;
}

TerminationSignals* TerminationSignals::Existing() { return gInstance; }

TerminationSignals::TerminationSignals() {
  // Non-blocking at both ends: a full pipe cannot stall the handler, and Drain's loop ends when
  // the pipe is empty. If no pipe can be made, the signals keep their previous actions.
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Installed last, once the pipe is there to write to.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

void TerminationSignals::Drain() {
  unsigned char byte = 0;
  while (read(gPipe[0], &byte, 1) == 1) {
    last_ = byte;
    emit Requested(byte);
  }
}

}  // namespace vp::platform
