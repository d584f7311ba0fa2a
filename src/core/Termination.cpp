#include "Termination.h"

#include <QObject>
#include <vector>

#include "AppState.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/ScreenSaverSwitch.h"
#include "platform/TerminationSignals.h"

namespace vp::core {
namespace {

struct BeforeExitStep {
  int id;
  std::function<void()> step;
};

// The termination state of the process.
struct TerminationState {
  bool watching = false;
  bool requested = false;
  bool ending = false;
  int holds = 0;
  int nextId = 1;
  std::vector<BeforeExitStep> steps;
};

TerminationState& State() {
  static TerminationState state;
  return state;
}

[[noreturn]] void EndNow() {
  TerminationState& s = State();
  // Set before the steps run, so that a request or release made by one of them returns instead of
  // starting the end again.
  s.ending = true;
  // A step may add or remove steps (or process events that do): run a copy.
  const std::vector<BeforeExitStep> steps = s.steps;
  for (const BeforeExitStep& b : steps)
    if (b.step) b.step();
  RunClosingSteps();
  ExitProcess(0);
}

}  // namespace

void EndOnTerminationSignals() {
  TerminationState& s = State();
  // A second connection would deliver each signal twice.
  if (s.watching) return;
  s.watching = true;
  QObject::connect(&platform::TerminationSignals::Instance(), &platform::TerminationSignals::Requested,
                   [](int) { RequestTermination(); });
}

void RequestTermination() {
  TerminationState& s = State();
  if (s.ending) return;  // a second signal while the steps run changes nothing
  s.requested = true;
  if (s.holds == 0) EndNow();
  emit TerminationNotices().Requested();
}

TerminationNotice& TerminationNotices() {
  static TerminationNotice notice;
  return notice;
}

bool TerminationRequested() { return State().requested; }

void HoldTermination() { ++State().holds; }

void ReleaseTermination() {
  TerminationState& s = State();
  // An unmatched release leaves the count at 0; a negative count would keep later requests from
  // ending the program.
  if (s.holds > 0) --s.holds;
  if (s.holds == 0 && s.requested && !s.ending) EndNow();
}

int AddBeforeExitStep(std::function<void()> step) {
  TerminationState& s = State();
  const int id = s.nextId++;
  s.steps.push_back({id, std::move(step)});
  return id;
}

void RemoveBeforeExitStep(int id) {
  std::erase_if(State().steps, [id](const BeforeExitStep& b) { return b.id == id; });
}

void RunClosingSteps() {
  platform::SetSaverActive(true);
  platform::DoEvents();
  platform::ShowMouseCursor();
  platform::DoEvents();
}

}  // namespace vp::core
