#pragma once
#include <QString>

namespace vp::platform {

// The characters of keys: for a character, the key that types it and what that key types
// without Shift. Letters come back as capitals, as the key caps show them ("a" and "A" give
// "A", "!" on a US keyboard gives "1"); a character that no key types gives QChar(0).
// Only the 8-bit character set counts: anything beyond it gives QChar(0).
class KeyboardMap {
 public:
  virtual ~KeyboardMap() = default;
  // One character of the result for each character of `text`, in order.
  virtual QString UnshiftedCharacters(const QString& text) const = 0;
};

// The US layout, for a program without a display.
const KeyboardMap& UsKeyboardMap();
// The keyboard map of the X display (its active layout group first), or nullptr without one.
const KeyboardMap* DisplayKeyboardMap();
// The map in use: one a test installed, else the display's, else the US layout.
const KeyboardMap& CurrentKeyboardMap();
// Installs `map` (not owned); nullptr goes back to the display's or the US layout.
void SetKeyboardMap(const KeyboardMap* map);

}  // namespace vp::platform
