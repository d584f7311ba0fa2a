#pragma once
#include <QString>

#include "showdata/SlideList.h"

namespace vp::editors {

// The seven data columns of the editor's grid, left to right.
enum class GridColumn { Picture = 0, Description, Delay, Effect, Speed, Audio, Loop };
inline constexpr int kGridColumns = 7;
inline constexpr int kGridRows = 10;

// A path as a grid cell shows it: whole up to 19 characters, otherwise ".." and its last 18.
QString GridPath(const QString& path);
// A number with the blank that stands for its sign when it is not negative (" 10", "-3").
QString SignedNumber(int value);
// "Yes" for a loop value of 1, otherwise "No".
QString LoopText(int audioLoop);

// What the cell of `column` shows for `slide`.
QString CellText(const showdata::Slide& slide, GridColumn column);

}  // namespace vp::editors
