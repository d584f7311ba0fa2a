/*
 * Holds the one shared HubFlags object, created at first use.
 */
#include "HubFlags.h"

namespace vp::forms {

HubFlags& Hub() {
  static HubFlags flags;
  return flags;
}

}  // namespace vp::forms
