#pragma once
#include <functional>

namespace vp::editors {

// The editor's test runs hand the show to the player through temporary show files in
// ProgramFolder, since the player loads the show named by ActiveShowName from disk. Afterwards no
// temporary file is left and ActiveShowName is what it was, whether the run played or not.

// Plays the whole show: saved as "tdz.css", played, deleted.
void TestShow();

// Plays slide `n` alone: the whole show is kept aside in "ZXZ2.CSS", slide n is written as
// "ZXZ.CSS" and played, then the whole show is read back. Should the read-back fail, the show
// held before the run is put back, so the editor never loses slides to a preview.
void PreviewSlide(int n);

// How the show is played: the player's own test run unless a test installs another (empty:
// back to the player).
void SetShowRunner(std::function<void()> runner);

}  // namespace vp::editors
