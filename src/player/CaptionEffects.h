#pragma once
#include <array>

namespace vp::player {

// One caption look: the label's effect number and its two parameters.
struct CaptionEffect {
  int Effect = 0;
  int Param1 = 0;
  int Param2 = 0;
};

inline constexpr int kCaptionEffectCount = 24;

// Rows 1 to 24 (slot 0 unused) of the effects a caption may arrive with.
using CaptionEffectTable = std::array<CaptionEffect, kCaptionEffectCount + 1>;
CaptionEffectTable FillCaptionEffects();

}  // namespace vp::player
