#pragma once
#include <QObject>
#include <functional>

namespace vp::core {

// How a configure run ends on SIGTERM, SIGINT or SIGHUP, whatever window is open: a show
// running inside the program ends first, in its own order (it holds the end back until its
// form has gone); then the steps added with AddBeforeExitStep run, in the order added (the
// title screen saves its settings); then start-up's closing steps; then the process ends with
// status 0, as after the last window has closed.
void EndOnTerminationSignals();

// A termination request: the program ends now, or at the release of the last hold.
void RequestTermination();
bool TerminationRequested();

// Raised for a request that a hold keeps back: the show holding it ends itself on it.
class TerminationNotice : public QObject {
  Q_OBJECT

 signals:
  void Requested();
};
TerminationNotice& TerminationNotices();

// Taken while a show runs inside the program. The release of the last hold after a request
// ends the program and does not return.
void HoldTermination();
void ReleaseTermination();

// Steps that run before the program ends on a termination request (never at a normal exit).
// A caller with something to put right after a show (temporary files, names it changed) adds a
// step for the time of the run. Returns an id for RemoveBeforeExitStep.
int AddBeforeExitStep(std::function<void()> step);
void RemoveBeforeExitStep(int id);

// Start-up's closing steps: the screen saver switched back on, the cursor shown, pending
// events run after each.
void RunClosingSteps();

}  // namespace vp::core
