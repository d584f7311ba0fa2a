#pragma once
#include <array>
#include <cstdint>

#include "EffectCatalogue.h"

namespace vp::showdata {

// One value per effect 1..113 (index = effect number; index 0 is unused). 1 means enabled for
// random choice; any other value is kept as read but does not enable.
using EffectFlags = std::array<std::int16_t, EffectCount + 1>;

// Which effects random choice may draw.
struct EffectSelection {
  EffectFlags Entries{};        // entry 51 is always 0
  bool NoEffectEnabled = false; // no entry other than 51 is 1: random picks give 0 ("None")

  bool Enabled(int effect) const {
    return effect >= 1 && effect <= EffectCount && effect != BlankEffectRow && Entries[effect] == 1;
  }
};

inline constexpr char kEffectSelectionFileName[] = "vmplay52.eff";

// The process's selection, refilled by every BuildEffectCatalogue.
EffectSelection& CurrentEffectSelection();

// Writes "vmplay52.eff" in ProgramFolder: 113 lines, line i holding value i as " 1 " / " 0 "
// (the blank in front stands for the sign), CRLF after each; line 51 is always 0. The file is
// replaced atomically, so a failed write leaves the previous choice. A failure shows
// "Error Saving data " + the error text; returns 0 or the error number.
int WriteEffectSelection(const EffectFlags& values);

// Reads "vmplay52.eff" (found without regard to case): 113 whole numbers in -32768..32767,
// separated by blanks, commas or line ends. A missing or short file, or anything else where a
// number belongs, means every effect enabled except 51; no message.
void LoadEffectSelection();

}  // namespace vp::showdata
