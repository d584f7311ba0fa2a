/*
 * Runs tables of arguments and host-window texts through ParseSaverCommand and compares the kind
 * of command and the window id that come back. One table covers the slash commands, the other the
 * options with dashes, where the host's variable matters. Both inputs are passed as parameters, so
 * no environment has to be prepared. A window of 0 is expected where a command takes none or its
 * number cannot be used.
 */
#include <gtest/gtest.h>

#include "saver/SaverCommand.h"

using namespace vp::saver;
using K = SaverCommandKind;

namespace {

struct Case {
  // Without the program's own name, so an empty list is a start with no arguments.
  QStringList arguments;
  QString hostWindow;  // $XSCREENSAVER_WINDOW
  SaverCommandKind kind;
  WindowId window;
};

// The bar between arguments keeps {"/p 1234"} and {"/p", "1234"} apart in a failure text.
QString Describe(const Case& c) { return c.arguments.join("|") + " env=" + c.hostWindow; }

}  // namespace

TEST(SaverCommand, ClassicCommandsByTheirFirstTwoCharacters) {
  // What follows the first two characters does not change the kind, so "/Scatter" is a show. For a
  // preview the id may follow directly, after a blank or as the next argument; 4294967295 is the
  // largest 32-bit number and still accepted.
  const Case cases[] = {
      {{}, "", K::Configure, 0},
      {{"/c"}, "", K::Configure, 0},
      {{"/C"}, "", K::Configure, 0},
      {{"/c:1234"}, "", K::Configure, 0},
      {{"/c", "1234"}, "", K::Configure, 0},
      {{"/S"}, "", K::Show, 0},
      {{"/s"}, "", K::Show, 0},
      {{"/Scatter"}, "", K::Show, 0},
      {{"/p", "1234"}, "", K::Preview, 1234},
      {{"/P 1234"}, "", K::Preview, 1234},
      {{"/p1234"}, "", K::Preview, 1234},
      {{"/p"}, "", K::Preview, 0},
      {{"/p", "  42x7"}, "", K::Preview, 42},   // digits up to the first other character
      {{"/p:1234"}, "", K::Preview, 0},         // a colon is no digit
      {{"/p", "-5"}, "", K::Preview, 0},
      {{"/p", "99999999999"}, "", K::Preview, 0},  // no window id is that large
      {{"/p", "4294967295"}, "", K::Preview, 4294967295ul},
      {{"/a", "77"}, "", K::ChangePassword, 77},
      {{"/A"}, "", K::ChangePassword, 0},
      {{"/x"}, "", K::Unknown, 0},
      {{"c"}, "", K::Unknown, 0},
      {{"/"}, "", K::Unknown, 0},
      // A host variable does not change the classic commands.
      {{"/s"}, "0x1234", K::Show, 0},
  };
  for (const Case& c : cases) {
    const SaverCommand got = ParseSaverCommand(c.arguments, c.hostWindow);
    EXPECT_EQ(got.kind, c.kind) << Describe(c).toStdString();
    EXPECT_EQ(got.window, c.window) << Describe(c).toStdString();
  }
}

TEST(SaverCommand, XScreenSaverOptions) {
  // Ids may be decimal or hexadecimal, with a capital X and blanks around them. 0x1ffffffff needs
  // 33 bits and counts as no window. An unusable id still gives a preview with window 0, whereas
  // for the root option it gives MissingHostWindow.
  const Case cases[] = {
      {{"--window-id", "0x2a00007"}, "", K::Preview, 0x2a00007},
      {{"-window-id", "1234"}, "", K::Preview, 1234},
      {{"--window-id=0x10"}, "", K::Preview, 0x10},
      {{"--window-id"}, "", K::Preview, 0},
      {{"--window-id", "junk"}, "", K::Preview, 0},
      {{"--root"}, "0x400001", K::EmbeddedShow, 0x400001},
      {{"-root"}, "12345", K::EmbeddedShow, 12345},
      {{"--root"}, " 0X1F ", K::EmbeddedShow, 0x1f},
      {{"--root"}, "", K::MissingHostWindow, 0},
      {{"--root"}, "junk", K::MissingHostWindow, 0},
      {{"--root"}, "0x1ffffffff", K::MissingHostWindow, 0},
      // The preview's own window wins over the variable the host sets for everything it runs.
      {{"--root", "--window-id", "0x20"}, "0x30", K::Preview, 0x20},
      {{"--fps"}, "0x30", K::Unknown, 0},
      {{"-x"}, "", K::Unknown, 0},
  };
  for (const Case& c : cases) {
    const SaverCommand got = ParseSaverCommand(c.arguments, c.hostWindow);
    EXPECT_EQ(got.kind, c.kind) << Describe(c).toStdString();
    EXPECT_EQ(got.window, c.window) << Describe(c).toStdString();
  }
}
