#pragma once
#include <QString>
#include <QStringList>

#include "SaverCommand.h"

namespace vp::saver {

// The application title of the screen-saver program.
inline const QString kSaverTitle = QStringLiteral("scrnsave:Vuemont 5.2");
// The main program, started from the folder of our own executable.
inline const QString kMainProgram = QStringLiteral("VmPlexa");

// What the dispatch reaches outside itself; tests give stand-ins.
class SaverServices {
 public:
  virtual ~SaverServices() = default;
  virtual bool IsCaptionFree(const QString& caption) = 0;
  // Starts the main program with `arguments`, detached; false when it could not be started.
  virtual bool StartMainProgram(const QStringList& arguments) = 0;
  // Ends the display's own blanking: an idle launcher such as xss-lock starts the show just as
  // the X server blanks the screen, and the blank would hide the show until a key ended it.
  virtual void EndDisplayBlanking() = 0;
  // Each of these returns when its window has gone; the result is the exit status.
  virtual int RunPreview(WindowId host) = 0;
  virtual int RunPasswordDialog(WindowId parent) = 0;
  virtual int RunEmbeddedShow(WindowId host) = 0;
};

// The services of a real run: the X server, the main program beside us, our own windows.
class SystemServices : public SaverServices {
 public:
  bool IsCaptionFree(const QString& caption) override;
  bool StartMainProgram(const QStringList& arguments) override;
  void EndDisplayBlanking() override;
  int RunPreview(WindowId host) override;
  int RunPasswordDialog(WindowId parent) override;
  int RunEmbeddedShow(WindowId host) override;
};

enum class SaverOutcome {
  Configured,      // VmPlexa /C started (or tried)
  Showed,          // VmPlexa /S started (or tried)
  AlreadyRunning,  // a show is running: nothing started
  Previewed,
  PasswordShown,
  EmbeddedShow,
  MissingHostWindow,
  Ignored,
};

struct SaverRun {
  SaverOutcome outcome;
  int exitStatus;
};

// The start-up of the screen-saver program, from its arguments to the end of its window.
// `hostWindowText` is $XSCREENSAVER_WINDOW.
SaverRun RunSaver(const QStringList& arguments, const QString& hostWindowText, SaverServices& services);

// True when the command shows a window of our own, so the program needs the windowing system.
bool NeedsWindows(SaverCommandKind kind);
// True when the command works on the X display (finds the running show, ends the blanking, or
// starts the main program, which needs it): all but the usage notes.
bool NeedsDisplay(SaverCommandKind kind);

// True when the command draws inside another program's X window (/P, --root, --window-id):
// X11 only, also in a Wayland session.
bool NeedsHostWindow(SaverCommandKind kind);

// What --help prints (and, on standard error, any command the program does not know).
inline constexpr char kSaverUsage[] =
    "usage: vuemont-plexa [/C | /S | /P ID | /A [ID]]\n"
    "       vuemont-plexa --root            (XScreenSaver: the show in $XSCREENSAVER_WINDOW)\n"
    "       vuemont-plexa --window-id ID    (XScreenSaver: the preview in window ID)\n"
    "       vuemont-plexa --end-show        (an idle daemon's resume: ends the running show)\n"
    "       vuemont-plexa --help | --version\n"
    "/C configures (the default), /S plays the show as the screen saver, /P shows the preview in\n"
    "the X window ID, /A the dialog that sets the saver's password (over window ID, when given).\n"
    "/P, --root and --window-id draw inside another program's X window: X11 only (under Wayland\n"
    "through Xwayland). /S starts nothing while a show runs.\n";

}  // namespace vp::saver
