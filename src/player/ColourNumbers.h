#pragma once
#include <QColor>

namespace vp::player {

// The standard 16-colour palette that the settings' colour numbers index; a number outside
// 0..15 (a hand-edited file) reads as 0, black.
QColor ColourNumber(int number);

}  // namespace vp::player
