#pragma once
#include <bitset>
#include <cstddef>

namespace vp::dialogs {

// The columns of the custom editor's grid, one per slide field, left to right.
enum class SlideColumn { Picture = 0, Description, Delay, Effect, Speed, Audio, Loop };
inline constexpr int kSlideColumns = 7;

// What a dialog changed in the show, returned to the window that opened it so that it redraws
// only that: some columns, or the whole grid when slides came in or changed places.
struct SlideChanges {
  std::bitset<kSlideColumns> Columns;
  // Slides were added or moved: the whole grid, the scroll range and the buttons.
  bool Grid = false;

  SlideChanges& Mark(SlideColumn column) {
    Columns.set(static_cast<std::size_t>(column));
    return *this;
  }
  bool Has(SlideColumn column) const { return Grid || Columns.test(static_cast<std::size_t>(column)); }
  bool Any() const { return Grid || Columns.any(); }
};

}  // namespace vp::dialogs
