#pragma once
#include "PlayerLaunch.h"

namespace vp::player {

// The player's two process-wide flags, shared with the windows that run a show and wait.
struct PlayerFlags {
  bool PlayerRunning = false;  // set for a run, cleared by the player's end sequence
  int TestRun = 0;             // 1 while an editor tests a show: no password is asked
};
PlayerFlags& RunFlags();
// Puts both flags back as a new process has them (no run, no test run).
inline void ResetRunFlags() { RunFlags() = PlayerFlags(); }

// Plays the current show inside the program and returns when it has ended: sets TestRun to
// `testRun` (0 from the title screen, 1 from an editor's test) and PlayerRunning, shows the
// player form `vmplay52` modeless, sleeps in a nested event loop until the player has cleared
// PlayerRunning and its forms have gone, then clears TestRun. Nothing of the run is left: no
// window, timer, link server, grab or hidden cursor. Returns at once while a show is running.
//
// A termination signal during the run ends the show in its own order and then the program
// (core/Termination.h): this call does not return then, so a caller with something to put
// right after the run adds a before-exit step for the time of the run.
void RunPlayerAndWait(int testRun);
// The same with a launch of its own (tests, benchmarks).
void RunPlayerAndWait(int testRun, const PlayerLaunch& launch);

}  // namespace vp::player
