#include "RunPlayer.h"

#include <QPointer>

#include "HiddenForm.h"
#include "Player.h"
#include "PlayerState.h"
#include "core/Termination.h"
#include "forms/Waits.h"

namespace vp::player {
namespace {

PlayerFlags gFlags;

}  // namespace

PlayerFlags& RunFlags() { return gFlags; }

void RunPlayerAndWait(int testRun) { RunPlayerAndWait(testRun, PlayerLaunch()); }

void RunPlayerAndWait(int testRun, const PlayerLaunch& launch) {
  PlayerFlags& flags = RunFlags();
  if (flags.PlayerRunning) return;  // one show at a time
  core::HoldTermination();
  flags.TestRun = testRun;
  flags.PlayerRunning = true;

  QPointer<Vmplay52> form = ShowPlayerForm(launch);
  QPointer<HiddenForm> hidden = form ? form->Hidden : nullptr;
  // A termination request ends the show in its own order, without the password; one that came
  // while the form was still starting may have been reset by that start. A run already ending
  // that way is left to it (ending it again would put its next tick off).
  const auto endOnRequest = [form] {
    const PlayerState& p = Player();
    if (!form || form->Unloaded() || !core::TerminationRequested()) return;
    if (!p.StopRequested || p.UsePassword != 0) form->EndNow();
  };
  endOnRequest();
  if (form) QObject::connect(&core::TerminationNotices(), &core::TerminationNotice::Requested, form, endOnRequest);
  // The end sequence clears PlayerRunning and then unloads the form: the wait lasts until both
  // (a form that went away otherwise ends it too).
  forms::WaitForSignal(form.data(), &Vmplay52::Unloading,
                       [&] { return !form || (!flags.PlayerRunning && form->Unloaded()); });
  // The forms unloaded themselves; nothing of theirs runs any more, so they go now rather than
  // whenever an outer event loop comes round to them.
  delete form.data();
  delete hidden.data();
  flags.PlayerRunning = false;
  flags.TestRun = 0;
  ResetPlayerForRun();
  core::ReleaseTermination();
}

}  // namespace vp::player
