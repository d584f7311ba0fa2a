/*
 * Settles what must be known before the toolkit starts, then builds QApplication and hands the
 * arguments it leaves to the start-up dispatch, which opens windows through ProgramWindows.
 * Standard options are answered first, so they need no display. A failed display check ends the
 * run with status 1.
 */
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Windows.h"
#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "platform/DisplayOpening.h"
#include "platform/FontSetup.h"
#include "platform/Memory.h"
#include "platform/ScreenMetrics.h"
#include "platform/StandardOptions.h"
#include "player/Discovery.h"

namespace {

constexpr char kUsage[] =
    "usage: VmPlexa [/C]                the title screen: choose, edit and run the shows\n"
    "       VmPlexa /S [/t]             play the current show as the screen saver (/t: in a window)\n"
    "       VmPlexa /S /t --embed-into=ID   play it inside the X window ID (X11 only)\n"
    "       VmPlexa --help | --version\n"
    "A switch is read from its first two characters without regard to case; others are ignored.\n";

// The arguments as given, before the toolkit takes out its own.
QString GivenCommandLine(int argc, char** argv) {
  // Counting from 1 leaves out the program name, so the switch comes first: "/S /t".
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args.join(' ');
}

// The 13 characters compared include the equals sign: --embed-into=42 matches, --embed-into 42
// does not.
bool EmbedsIntoAHost(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--embed-into=", 13) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = vp::platform::AnswerStandardOption(argc, argv, "VmPlexa", kUsage)) return *status;
  if (EmbedsIntoAHost(argc, argv) && vp::platform::ToldX11IsNeeded(argc, argv, "VmPlexa"))
    return 1;
  vp::platform::SelectWindowPlatform(argc, argv);
  if (vp::platform::ToldTheDisplayCannotOpen(argc, argv, "VmPlexa")) return 1;
  vp::platform::ReadFontConfigurationAhead();
  vp::platform::ReturnLargeBlocksToTheSystem();
  // A screen-saver run's folders are walked while the toolkit starts: the player's load takes
  // the lists if it reads the same folders, and walks them itself otherwise.
  std::optional<vp::player::DiscoveryAhead> walkAhead;
  // QApplication does not exist yet, so the switch comes from argv; for other switches walkAhead
  // stays empty.
  if (vp::core::CommandSwitch(GivenCommandLine(argc, argv)) == "/S") {
    vp::core::InitPaths();
    walkAhead.emplace(vp::core::ReadSettings(vp::core::SettingsFilePath()));
  }
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VmPlexa"));
  // Otherwise closing the last visible window would end the event loop, even with another window
  // still to open.
  app.setQuitOnLastWindowClosed(false);
  if (!vp::platform::DisplayCanBeDrawnOn()) {
    std::fprintf(stderr, "%s\n", qPrintable(vp::platform::UndrawableDisplayMessage(QStringLiteral("VmPlexa"))));
    return 1;
  }
  // Qt has removed its own options by now, and mid(1) drops the program name.
  QStringList args = app.arguments().mid(1);
  vp::app::ProgramWindows windows;
  vp::core::RunStartup(args.join(' '), windows);
  vp::core::ExitProcess(0);
}
