#include "KeyboardMap.h"

#include "X11Display.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace vp::platform {
namespace {

const KeyboardMap* gInstalled = nullptr;

// Printable characters of the 8-bit set; their X key symbols are their codes.
bool IsLatin1Character(uint code) { return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff); }

// Capitals stay in the 8-bit set ("ÿ" has its capital outside it and stays small).
QChar Capital(QChar c) {
  const QChar upper = c.toUpper();
  return upper.unicode() <= 0xff ? upper : c;
}

class UsLayout final : public KeyboardMap {
 public:
  QString UnshiftedCharacters(const QString& text) const override {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) out += Unshifted(c);
    return out;
  }

 private:
  // Each key of the US layout that types a symbol: its character without and with Shift.
  static constexpr const char* kSymbolKeys[] = {"`~", "1!", "2@", "3#", "4$", "5%", "6^", "7&", "8*", "9(",
                                                "0)", "-_", "=+", "[{", "]}", "\\|", ";:", "'\"", ",<", ".>",
                                                "/?", "  "};

  static QChar Unshifted(QChar c) {
    const ushort code = c.unicode();
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) return c.toUpper();
    for (const char* key : kSymbolKeys)
      if (code == uchar(key[0]) || code == uchar(key[1])) return QChar(key[0]);
    return QChar(0);
  }
};

// The character a key symbol types, when it is one of the 8-bit set; 0 otherwise.
uint CharacterOf(KeySym sym) {
  if (IsLatin1Character(uint(sym))) return uint(sym);
  if ((sym & 0xff000000) == 0x01000000 && IsLatin1Character(uint(sym & 0x00ffffff))) return uint(sym & 0xffffff);
  return 0;
}

class X11Layout final : public KeyboardMap {
 public:
  QString UnshiftedCharacters(const QString& text) const override {
    Display* d = static_cast<Display*>(x11::Connection());
    XkbDescPtr xkb = d ? XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd) : nullptr;
    if (!xkb || !xkb->map) {
      if (xkb) XkbFreeKeyboard(xkb, 0, True);
      return UsKeyboardMap().UnshiftedCharacters(text);
    }
    XkbStateRec state{};
    const int active = XkbGetState(d, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) out += Unshifted(xkb, active, c);
    XkbFreeKeyboard(xkb, 0, True);
    return out;
  }

 private:
  // The key that types `c`: the active group first, and within a group the lowest key code,
  // which puts the main block (where Shift+9 types "(") before the extra keys of larger
  // boards (a keypad "(" key, the 105th key's "<").
  static QChar Unshifted(XkbDescPtr xkb, int active, QChar c) {
    if (!IsLatin1Character(c.unicode())) return QChar(0);
    for (int g = 0; g < XkbNumKbdGroups; ++g) {
      const int group = (active + g) % XkbNumKbdGroups;
      for (int kc = xkb->min_key_code; kc <= xkb->max_key_code; ++kc) {
        if (group >= XkbKeyNumGroups(xkb, kc)) continue;
        for (int level = 0; level < XkbKeyGroupWidth(xkb, kc, group); ++level) {
          if (CharacterOf(XkbKeySymEntry(xkb, kc, level, group)) == c.unicode())
            return KeyCharacter(xkb, kc, group, level);
        }
      }
    }
    return QChar(0);
  }

  // What the key types at its lowest level that types a character at all (a dead key's
  // level 0 types none), at worst the level where the character was found.
  static QChar KeyCharacter(XkbDescPtr xkb, int kc, int group, int foundLevel) {
    for (int level = 0; level <= foundLevel; ++level) {
      if (const uint ch = CharacterOf(XkbKeySymEntry(xkb, kc, level, group))) return Capital(QChar(ch));
    }
    return QChar(0);
  }
};

}  // namespace

const KeyboardMap& UsKeyboardMap() {
  static const UsLayout map;
  return map;
}

const KeyboardMap* DisplayKeyboardMap() {
  static const X11Layout map;
  return x11::Available() ? &map : nullptr;
}

const KeyboardMap& CurrentKeyboardMap() {
  if (gInstalled) return *gInstalled;
  if (const KeyboardMap* display = DisplayKeyboardMap()) return *display;
  return UsKeyboardMap();
}

void SetKeyboardMap(const KeyboardMap* map) { gInstalled = map; }

}  // namespace vp::platform
