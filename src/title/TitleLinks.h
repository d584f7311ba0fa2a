#pragma once
#include <functional>

namespace vp::title {

// What the title screen opens but does not know at link time: the two editors, which the
// program fills in (they live in a library above the title's dialogs), and the show run. An
// editor opener shows its editor modeless and returns; the editor clears Hub().EditorOpen when
// it closes. Meanwhile the title screen hides itself and waits, and shows itself again after.
struct TitleLinks {
  std::function<void()> OpenRandomEditor;  // r_andom
  std::function<void()> OpenCustomEditor;   // create_sequence
  // Plays the current show and returns when it has ended; the player's own run by default.
  std::function<void()> RunShow;
};

TitleLinks& Links();
void SetEditorOpeners(std::function<void()> openRandom, std::function<void()> openCustom);

}  // namespace vp::title
