#include <gtest/gtest.h>

#include "platform/KeyboardMap.h"
#include "platform/X11Display.h"
#include "saver/Password.h"

using namespace vp::platform;

// The virtual X server of the tests has the US layout on a 105-key board: what the display's
// map gives must then agree with the built-in US table.
TEST(KeyboardMapX11, DisplayMapAgreesWithTheUsLayout) {
  ASSERT_TRUE(x11::Available());
  const KeyboardMap* display = DisplayKeyboardMap();
  ASSERT_NE(display, nullptr);
  QString printable;
  for (char c = 0x20; c < 0x7f; ++c) printable += QChar(c);
  // Larger boards type some symbols on extra keys too ("<" on the 105th key, "(" on a keypad
  // key); the main block's key is the one that counts.
  EXPECT_EQ(display->UnshiftedCharacters(printable), UsKeyboardMap().UnshiftedCharacters(printable));
}

TEST(KeyboardMapX11, CharactersNoKeyTypesBecomeZero) {
  const KeyboardMap* display = DisplayKeyboardMap();
  ASSERT_NE(display, nullptr);
  const QString typed = QString::fromUtf8("\xc3\xa9\xe2\x82\xac") + QChar(0x1) + "a";  // é, €, a control character
  EXPECT_EQ(display->UnshiftedCharacters(typed), QString(QChar(0)) + QChar(0) + QChar(0) + "A");
}

TEST(KeyboardMapX11, PasswordNormalisationUsesTheDisplaysMap) {
  SetKeyboardMap(nullptr);
  EXPECT_EQ(&CurrentKeyboardMap(), DisplayKeyboardMap());
  EXPECT_EQ(vp::saver::NormalisePassword("p@ss!"), "P2SS1");
}
