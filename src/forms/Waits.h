#pragma once
#include <functional>

namespace vp::forms {

// Processes events while `condition()` holds (an editor open, a show playing), sleeping between
// checks so that a waiting window uses no CPU to speak of.
void WaitWhile(const std::function<bool()>& condition);
inline void WaitWhileSet(const bool& flag) {
  WaitWhile([&flag] { return flag; });
}

// The hourglass over every window of the program, and back to the normal pointer.
void SetBusyPointer();
void SetNormalPointer();
bool BusyPointerShown();

}  // namespace vp::forms
