#pragma once
#include <QString>
#include <QStringList>

#include "platform/X11Display.h"

namespace vp::saver {

using WindowId = platform::x11::WindowId;

// What the screen-saver program was asked to do.
enum class SaverCommandKind {
  Configure,          // "/C" or nothing: VmPlexa /C
  Show,               // "/S": VmPlexa /S unless a show runs
  Preview,            // "/P window" or XScreenSaver's --window-id: the preview in that window
  ChangePassword,     // "/A window": the password dialog
  EmbeddedShow,       // XScreenSaver's --root: the show inside $XSCREENSAVER_WINDOW
  MissingHostWindow,  // --root without a usable $XSCREENSAVER_WINDOW
  Unknown,            // anything else: end at once
};

struct SaverCommand {
  SaverCommandKind kind = SaverCommandKind::Unknown;
  WindowId window = 0;  // the preview's, the dialog's or the embedded show's window
};

// The command from the program's arguments. The classic commands are judged by the first two
// characters of the joined arguments, upper-cased; XScreenSaver's options ("--root",
// "--window-id ID", also with one dash or as "--window-id=ID") are recognised when the first
// argument is an option. `hostWindowText` is the value of $XSCREENSAVER_WINDOW.
SaverCommand ParseSaverCommand(const QStringList& arguments, const QString& hostWindowText);

// The number after the command letters: leading blanks skipped, then the decimal digits up to
// the first other character; no digits, or a number too large for a window id, give 0.
WindowId RestAsNumber(const QString& rest);

// An X window id as XScreenSaver writes it: "0x" and hex digits, or decimal. 0 when malformed.
WindowId ParseWindowId(const QString& text);

}  // namespace vp::saver
