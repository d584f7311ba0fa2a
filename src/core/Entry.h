#pragma once
#include <QString>

namespace vp::core {

// The windows that start-up opens; the real ones live in other subsystems, tests give stand-ins.
class StartupWindows {
 public:
  virtual ~StartupWindows() = default;
  virtual void ShowSplash() = 0;   // the splash window, not waited for
  virtual void ShowTitle() = 0;    // the title screen, not modal
  virtual void ShowPlayer() = 0;   // the player form, not modal
  // True while any window of the program is loaded (shown or hidden companions alike).
  virtual bool AnyWindowLoaded() = 0;
};

// What the dispatch chose; tests look at it.
enum class StartupOutcome { Configured, Showed, AlreadyRunning, Ignored };

// The caption of the player window, the single-instance marker of a show run.
inline const QString kPlayerCaption = QStringLiteral("vuemont running");

// Start-up of the main program, from the text after the program name to the end of the event
// loop and the closing steps. Returns what was done; the caller then ends the process at once.
StartupOutcome RunStartup(const QString& commandLine, StartupWindows& windows);

// The first two characters, upper-cased; an empty command line gives "".
QString CommandSwitch(const QString& commandLine);

// Processes events until no window of the program is loaded, sleeping between checks.
void PumpUntilNoWindow(StartupWindows& windows);

}  // namespace vp::core
