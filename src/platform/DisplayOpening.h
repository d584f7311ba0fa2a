#pragma once
#include <QString>

// Whether the windows of a program can reach their display (an X server or a Wayland compositor),
// asked before the toolkit starts: the toolkit's own failure to open its platform aborts the
// process with a page of advice.
namespace vp::platform {

// The window platform the toolkit will load: "-platform NAME" among the arguments, else the
// first choice of $QT_QPA_PLATFORM, else "wayland" in a Wayland session ($WAYLAND_DISPLAY set),
// else "xcb" (without its ":options").
QString ChosenWindowPlatform(int argc, char** argv);

// Makes the toolkit load the chosen platform: in a Wayland session the programs are native
// Wayland clients unless the user asks for X11 (QT_QPA_PLATFORM=xcb, -platform xcb).
void SelectWindowPlatform(int argc, char** argv);

// Why the display cannot be reached ("DISPLAY is not set", "the Wayland compositor ... cannot be
// reached", ...); empty when it can, or when the chosen platform opens no display (offscreen).
QString WhyTheDisplayCannotOpen(int argc, char** argv);

// Why an X server cannot be reached through $DISPLAY; empty when it can. For what only X11 has
// (the preview inside another program's window), whatever platform the rest would choose.
QString WhyTheXServerCannotOpen();

// For a command that draws inside another program's X window (which only X11 has): in a Wayland
// session makes the toolkit load its X11 platform (Xwayland) instead, and gives true after saying
// in one line on standard error ("PROGRAM: drawing inside another program's window works on X11
// only, and no X server can be reached: REASON") when there is none; the program then ends with
// status 1. Elsewhere it leaves the platform and the display check as they are.
bool ToldX11IsNeeded(int argc, char** argv, const char* program);

// When the display cannot open, says so in one line on standard error ("PROGRAM: cannot open the
// display: REASON") and gives true: the program then ends with status 1.
bool ToldTheDisplayCannotOpen(int argc, char** argv, const char* program);

}  // namespace vp::platform
