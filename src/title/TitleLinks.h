#pragma once
#include <functional>

class QWidget;

namespace vp::title {

// What the title screen opens but does not know at link time: the two editors, which the
// program fills in (they live in a library above the title's dialogs), and the show run. An
// editor opener shows its editor modeless and returns; the editor clears Hub().EditorOpen when
// it closes.
struct TitleLinks {
  std::function<void(QWidget* title)> OpenRandomEditor;  // r_andom
  std::function<void(QWidget* title)> OpenCustomEditor;  // create_sequence
  // Plays the current show and returns when it has ended; the player's own run by default.
  std::function<void()> RunShow;
};

TitleLinks& Links();
void SetEditorOpeners(std::function<void(QWidget*)> openRandom, std::function<void(QWidget*)> openCustom);

}  // namespace vp::title
