/*
 * Holds one shared set of callbacks, built on first use with empty editor openers and a default
 * run through the player.
 */
#include "TitleLinks.h"

#include "player/RunPlayer.h"

namespace vp::title {

TitleLinks& Links() {
  static TitleLinks links{{}, {}, [] { player::RunPlayerAndWait(0); }};
  return links;
}

void SetEditorOpeners(std::function<void()> openRandom, std::function<void()> openCustom) {
  Links().OpenRandomEditor = std::move(openRandom);
  Links().OpenCustomEditor = std::move(openCustom);
}

}  // namespace vp::title
