/*
 * Holds the single process-wide run state, reset either partly or completely.
 */
#include "PlayerState.h"

namespace vp::player {
namespace {
PlayerState gPlayer;
}

PlayerState& Player() { return gPlayer; }

// Keeps the picture position, pass orders and password fields, unlike ResetPlayerForRun.
void InitPlayerFlags() {
  gPlayer.Busy = false;
  gPlayer.FirstSlide = true;
  gPlayer.NextReady = true;
  gPlayer.StopRequested = false;
  gPlayer.FormOrigin.Reset();
  gPlayer.ImageOrigin.Reset();
}

void ResetPlayerForRun() { gPlayer = PlayerState(); }

}  // namespace vp::player
