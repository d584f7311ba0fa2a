#pragma once

namespace vp::platform {

// Makes every large block of memory (a decoded picture, a frame) a mapping of its own that goes
// back to the system when it is freed. Without it the allocator keeps such blocks in its heaps
// once one has been freed, and a program that shows full-screen pictures one after the other
// holds several of them for good. Call once at the start of a program.
void ReturnLargeBlocksToTheSystem();

}  // namespace vp::platform
