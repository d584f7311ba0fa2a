#pragma once

namespace vp::platform {

// Reads the system's font configuration and font caches on a thread of its own, so that the
// first window's fonts find them ready: reading them is the largest single piece of a
// program's start and needs nothing of the toolkit. Call once, first thing in main.
void ReadFontConfigurationAhead();

}  // namespace vp::platform
