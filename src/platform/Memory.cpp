#include "Memory.h"

#include <malloc.h>

namespace vp::platform {

void ReturnLargeBlocksToTheSystem() {
  // A fixed threshold also stops the allocator from raising it after each freed block.
  constexpr int kLargeBlockBytes = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace vp::platform
