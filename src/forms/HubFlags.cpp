/*
 * Holds the run's single set of flags and the object that signals their writes, each built on
 * first use.
 */
#include "HubFlags.h"

#include "Waits.h"

namespace vp::forms {

HubSignals& HubSignal() {
  static HubSignals hub;
  return hub;
}

HubFlags& Hub() {
  static HubFlags flags;
  return flags;
}

void WaitWhileEditorOpen() {
  WaitForSignal(&HubSignal(), &HubSignals::FlagWritten, [] { return !Hub().EditorOpen; });
}

}  // namespace vp::forms
