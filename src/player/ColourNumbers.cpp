/*
 * Looks colour numbers up in a fixed table; QColor ignores a QRgb's alpha byte, so the entries
 * give opaque colours.
 */
#include "ColourNumbers.h"

#include <array>

namespace vp::player {

QColor ColourNumber(int number) {
  static const std::array<QRgb, 16> kPalette = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  return QColor(kPalette[number >= 0 && number < 16 ? number : 0]);
}

}  // namespace vp::player
