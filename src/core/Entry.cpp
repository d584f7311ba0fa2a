#include "Entry.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "AppState.h"
#include "Settings.h"
#include "Termination.h"
#include "Trace.h"
#include "platform/Events.h"
#include "platform/ScreenMetrics.h"
#include "platform/WindowFinder.h"

namespace vp::core {

QString CommandSwitch(const QString& commandLine) {
  return commandLine.trimmed().left(2).toUpper();
}

void PumpUntilNoWindow(StartupWindows& windows) {
  QEventLoop loop;
  QTimer check;
  // Windows unload from their own handlers; a light periodic look finds the moment the last
  // one has gone without spinning.
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (!windows.AnyWindowLoaded()) loop.quit();
  });
  check.start(100);
  if (windows.AnyWindowLoaded()) loop.exec();
}

StartupOutcome RunStartup(const QString& commandLine, StartupWindows& windows) {
  AppState& app = App();
  app.PixelSizeX = platform::PixelSizeX();
  app.PixelSizeY = platform::PixelSizeY();
  QString sw = CommandSwitch(commandLine);
  InitPaths();

  if (sw == "/C" || sw.isEmpty()) {
    sw = "/C";
    // Whatever window is open, a termination signal ends the run in order.
    EndOnTerminationSignals();
    windows.ShowSplash();
    platform::DoEvents();
    platform::WaitSeconds(1);
  }
  app.TestMode = commandLine.contains("/t");  // case-sensitive: "/T" does not count
  LoadSettings();
  // Presentation mode never asks for the saver password. The player takes its own copy of the
  // password for the run; clearing the stored one here would let the next save erase it.

  StartupOutcome outcome;
  if (sw == "/C") {
    Trace("Configuring vmplay52");
    windows.ShowTitle();
    PumpUntilNoWindow(windows);
    outcome = StartupOutcome::Configured;
  } else if (sw == "/S") {
    if (!platform::IsCaptionFree(kPlayerCaption)) return StartupOutcome::AlreadyRunning;
    Trace("Running vmplay52");
    windows.ShowPlayer();
    PumpUntilNoWindow(windows);
    outcome = StartupOutcome::Showed;
  } else {
    return StartupOutcome::Ignored;
  }

  RunClosingSteps();
  return outcome;
}

}  // namespace vp::core
