/*
 * Keeps the one process-wide state object and carries out the ending of the process. InitPaths
 * fills in the folders and the settings path, which loading and saving the settings rely on.
 * EndProgram restores the cursor and the screen saver, then leaves through ExitProcess, with hooks
 * for the sound and for the exit itself.
 */
#include "AppState.h"

#include <QDir>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "Settings.h"
#include "Trace.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"
#include "platform/ScreenSaverSwitch.h"

namespace vp::core {
namespace {
AppState gApp;
std::function<void()> gEndProgramSound;
std::function<void(int)> gExitHook;
}  // namespace

AppState& App() { return gApp; }

namespace {

QString CurrentFolder() {
  // Given a null buffer, getcwd allocates the result with malloc, hence the free deleter; on
  // failure it returns null and Qt's current path serves.
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  return cwd ? platform::PathFromNative(cwd.get()) : QDir::currentPath();
}

}  // namespace

void InitPaths() {
  const QString cwd = CurrentFolder();
  gApp.LastPictureFolder = gApp.LastAudioFolder = cwd;
  gApp.LastRandomPictureFolder = gApp.LastRandomAudioFolder = cwd;
  gApp.FileSignature = QStringLiteral("Vuemont Plexa");
  // Must come before SettingsFilePath, which is built from it.
  gApp.WindowsFolder = platform::WindowsFolder();
  // The folder keeps its case: on this file system upper-casing names another folder.
  gApp.SettingsFilePath = gApp.WindowsFolder + kSettingsFileName;
}

void SetEndProgramSoundHook(std::function<void()> hook) { gEndProgramSound = std::move(hook); }
void SetProcessExitHook(std::function<void(int)> hook) { gExitHook = std::move(hook); }

void ExitProcess(int code) {
  if (gExitHook) gExitHook(code);
  // Reached when no hook is set or the hook returns; destructors and atexit handlers do not run.
  std::_Exit(code);
}

void EndProgram() {
  platform::ShowMouseCursor();
  Trace("vmplay52 done");
  if (gEndProgramSound) gEndProgramSound();
  platform::SetSaverActive(true);
  platform::DoEvents();
  ExitProcess(0);
}

}  // namespace vp::core
