/*
 * Keeps the one shared record in a function-local static, built on first use.
 */
#include "AutoPreviews.h"

namespace vp::previews {

AutoPreviewMemory& AutoPreviews() {
  static AutoPreviewMemory memory;
  return memory;
}

}  // namespace vp::previews
