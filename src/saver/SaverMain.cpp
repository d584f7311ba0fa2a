/*
 * Turns the program's arguments into one action and an exit status. RunSaver parses the command,
 * loads the settings and then calls the matching service, so that process starts and windows stay
 * behind SaverServices. The three predicates let main choose the kind of Qt application and check
 * the display before RunSaver is called.
 */
#include "SaverMain.h"

#include <cstdio>

#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "platform/ScreenMetrics.h"

namespace vp::saver {
namespace {

constexpr int kUsageStatus = 2;

void PrintUsage() { std::fputs(kSaverUsage, stderr); }

// The main program gets exactly "/C" or "/S"; whether it started is not reported, as before.
SaverRun StartMain(SaverServices& services, const QString& command, SaverOutcome outcome) {
  services.StartMainProgram({command});
  return {outcome, 0};
}

}  // namespace

bool NeedsWindows(SaverCommandKind kind) {
  return kind == SaverCommandKind::Preview || kind == SaverCommandKind::ChangePassword;
}

// The embedded show counts here but not in NeedsWindows: its drawing is done by the player, a
// process of its own, so this program needs no widgets for it.
bool NeedsHostWindow(SaverCommandKind kind) {
  return kind == SaverCommandKind::Preview || kind == SaverCommandKind::EmbeddedShow;
}

bool NeedsDisplay(SaverCommandKind kind) {
  return kind != SaverCommandKind::Unknown && kind != SaverCommandKind::MissingHostWindow;
}

SaverRun RunSaver(const QStringList& arguments, const QString& hostWindowText, SaverServices& services) {
  core::AppState& app = core::App();
  app.PixelSizeX = platform::PixelSizeX();
  app.PixelSizeY = platform::PixelSizeY();
  const SaverCommand command = ParseSaverCommand(arguments, hostWindowText);
  core::InitPaths();
  // The variant is chosen before the load, and both happen for every command, even one that ends
  // in the usage notes.
  core::SetSettingsVariant(core::SettingsVariant::Saver);
  core::LoadSettings();

  switch (command.kind) {
    case SaverCommandKind::Configure:
      return StartMain(services, "/C", SaverOutcome::Configured);
    case SaverCommandKind::Show:
      // Tested before anything else is done: while a show runs, the blanking is left alone and no
      // second player starts. The status is still 0, as this is no error.
      if (!services.IsCaptionFree(core::kPlayerCaption)) return {SaverOutcome::AlreadyRunning, 0};
      services.EndDisplayBlanking();
      return StartMain(services, "/S", SaverOutcome::Showed);
    case SaverCommandKind::Preview:
      return {SaverOutcome::Previewed, services.RunPreview(command.window)};
    case SaverCommandKind::ChangePassword:
      return {SaverOutcome::PasswordShown, services.RunPasswordDialog(command.window)};
    case SaverCommandKind::EmbeddedShow:
      if (!services.IsCaptionFree(core::kPlayerCaption)) return {SaverOutcome::AlreadyRunning, 0};
      return {SaverOutcome::EmbeddedShow, services.RunEmbeddedShow(command.window)};
    case SaverCommandKind::MissingHostWindow:
      std::fputs("vuemont-plexa: --root needs $XSCREENSAVER_WINDOW, the window XScreenSaver gives its hacks\n"
                 "(to play the show by hand, run: vuemont-plexa /S)\n",
                 stderr);
      // Returns here with its own message, so the general usage notes are not printed as well.
      return {SaverOutcome::MissingHostWindow, kUsageStatus};
    case SaverCommandKind::Unknown:
      // The one case that leaves the switch; it goes on to the usage notes and status 2.
      break;
  }
  PrintUsage();
  return {SaverOutcome::Ignored, kUsageStatus};
}

}  // namespace vp::saver
