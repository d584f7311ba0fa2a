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

}  // namespace vp::saver
