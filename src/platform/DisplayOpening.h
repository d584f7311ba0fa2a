#pragma once
#include <QString>

// Whether the windows of a program can reach their X server, asked before the toolkit starts:
// the toolkit's own failure to open its platform aborts the process with a page of advice.
namespace vp::platform {

// The window platform the toolkit will load: "-platform NAME" among the arguments, else the
// first choice of $QT_QPA_PLATFORM, else "xcb" (without its ":options").
QString ChosenWindowPlatform(int argc, char** argv);

// Why the X server cannot be reached ("DISPLAY is not set", ...); empty when it can, or when
// the chosen platform is not X11 (offscreen, wayland) and so opens no X display.
QString WhyTheDisplayCannotOpen(int argc, char** argv);

// When the display cannot open, says so in one line on standard error ("PROGRAM: cannot open the
// display: REASON") and gives true: the program then ends with status 1.
bool ToldTheDisplayCannotOpen(int argc, char** argv, const char* program);

}  // namespace vp::platform
