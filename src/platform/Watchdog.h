#pragma once
#include <chrono>

namespace vp::platform {

// Ends the process with `status` when it has not ended by itself within `limit`: for an end
// that waits on a library which may never return (a sound device halted while its thread is
// stuck). Nothing of the process runs at that end, not even the destructors of statics.
void EndProcessWithin(std::chrono::milliseconds limit, int status);

}  // namespace vp::platform
