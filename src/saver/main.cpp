// The screen-saver program: what screen-saver hosts start.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "SaverMain.h"
#include "core/Entry.h"
#include "platform/DisplayOpening.h"
#include "platform/ScreenMetrics.h"
#include "platform/StandardOptions.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowFinder.h"

int main(int argc, char** argv) {
  using namespace vp::saver;
  if (const auto status = vp::platform::AnswerStandardOption(argc, argv, "vuemont-plexa", kSaverUsage)) return *status;
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // An idle daemon's resume command: the running show ends as on a key (nothing runs: status 0).
  if (arguments == QStringList{QStringLiteral("--end-show")}) {
    vp::platform::AskCaptionHolderToEnd(vp::core::kPlayerCaption);
    return 0;
  }
  const QString hostWindow = qEnvironmentVariable("XSCREENSAVER_WINDOW");
  // Only the preview and the password dialog show windows of their own; the other commands
  // reach the X server directly, or start the main program on it.
  const SaverCommandKind kind = ParseSaverCommand(arguments, hostWindow).kind;
  const bool windows = NeedsWindows(kind);
  if (NeedsHostWindow(kind) && vp::platform::ToldX11IsNeeded(argc, argv, "vuemont-plexa"))
    return 1;
  vp::platform::SelectWindowPlatform(argc, argv);
  if (NeedsDisplay(kind) && vp::platform::ToldTheDisplayCannotOpen(argc, argv, "vuemont-plexa")) return 1;
  std::unique_ptr<QCoreApplication> app;
  if (windows)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  // Named before any window is made: the window system keeps the first name it sees.
  QCoreApplication::setApplicationName(kSaverTitle);
  if (windows && !vp::platform::DisplayCanBeDrawnOn()) {
    std::fprintf(stderr, "%s\n", qPrintable(vp::platform::UndrawableDisplayMessage(QStringLiteral("vuemont-plexa"))));
    return 1;
  }
  vp::platform::TerminationSignals::Instance();
  SystemServices services;
  return RunSaver(arguments, hostWindow, services).exitStatus;
}
