#pragma once
#include <QString>
#include <array>
#include <cstdint>

namespace vp::showdata {

// The transition effects of the image control: per effect number its name and, for each
// granularity mode (`mgrain_mode`: 0 "Normal", 1 "Super fine"), the speed and the grain the
// control is given. A slide's `Effect` and the control's `TransitionEffect` are row numbers.

inline constexpr int EffectRowCount = 115;   // rows 0..114
inline constexpr int EffectCount = 113;      // random choice draws from rows 1..113
inline constexpr int BlankEffectRow = 51;    // "No Picture2": clears the picture; never drawn at random
inline constexpr int RandomEffectRow = 114;  // "Random Effect": pick one when the slide is shown
inline constexpr int MaxRandomEffectSpeed = 255;

struct EffectRow {
  const char* name;  // exactly as shown to the user, odd blanks included
  std::int16_t normalSpeed;
  std::int16_t normalGrain;
  std::int16_t fineSpeed;
  std::int16_t fineGrain;

  QString Name() const { return QString::fromLatin1(name); }
  // Mode 1 is "Super fine"; every other value reads as "Normal".
  std::int16_t DefaultSpeed(int mode) const { return mode == 1 ? fineSpeed : normalSpeed; }
  std::int16_t Grain(int mode) const { return mode == 1 ? fineGrain : normalGrain; }
};

// The fixed table, rows 0 to 114 ("Random Effect" has no speed or grain of its own: zeros).
const std::array<EffectRow, EffectRowCount>& EffectCatalogue();

// Row `effect`; a number outside 0..114 (a hand-edited show) gives a row with an empty name and
// the values of row 0, so that callers never index outside the table.
const EffectRow& EffectAt(int effect);

// Fills the table (fixed here) and reads the effect selection from "vmplay52.eff", so that the
// caller sees the choice last saved.
void BuildEffectCatalogue();

// An effect number 0..113 for a picture shown with a random effect: 0 ("None") when the
// selection enables no effect, otherwise one of the enabled effects, each equally likely.
// Never 51 or 114.
int PickRandomEffect();

// The speed for an effect picked at random: its speed in `mode` x (10 x adjuster - 9), limited
// to 0..255 (adjuster 1 "Fast", 2 "Normal", 3 "Slow"; a larger value is slower).
int RandomEffectSpeed(int effect, int mode, int adjuster);

}  // namespace vp::showdata
