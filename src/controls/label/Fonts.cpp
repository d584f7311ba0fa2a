/*
 * Registers Liberation families as Qt's process-wide substitutes for four old font names, and
 * builds fonts only after that registration.
 */
#include "Fonts.h"

#include <mutex>

namespace vp::controls {

namespace {

struct Substitute {
  const char* old;
  const char* now;
};

constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

void InstallFontSubstitutes() {
  static std::once_flag once;
  // Concurrent first callers wait here until the whole table is registered, so none goes on with
  // half of it.
  std::call_once(once, [] {
    for (const Substitute& s : kSubstitutes) QFont::insertSubstitution(s.old, s.now);
  });
}

QFont ControlFont(const QString& family, double points, bool bold) {
  InstallFontSubstitutes();
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace vp::controls
