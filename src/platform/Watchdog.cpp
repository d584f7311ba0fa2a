/*
 * A detached thread sleeps through the limit, then calls _Exit unless the process ended sooner.
 */
#include "Watchdog.h"

#include <cstdlib>
#include <thread>

namespace vp::platform {

void EndProcessWithin(std::chrono::milliseconds limit, int status) {
  std::thread([limit, status] {
    std::this_thread::sleep_for(limit);
    std::_Exit(status);
  }).detach();
}

}  // namespace vp::platform
