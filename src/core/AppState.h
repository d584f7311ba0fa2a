#pragma once
#include <QString>
#include <functional>

namespace vp::core {

// Process-wide values set at start-up; one copy for the whole run.
struct AppState {
  int PixelSizeX = 15;
  int PixelSizeY = 15;
  QString LastPictureFolder;
  QString LastAudioFolder;
  QString LastRandomPictureFolder;
  QString LastRandomAudioFolder;
  QString FileSignature = QStringLiteral("Vuemont Plexa");
  QString WindowsFolder;     // ends in "/"
  QString SettingsFilePath;  // WindowsFolder + "Vuemont Plexa.ini"
  bool TestMode = false;     // "/t" somewhere in the command line (case-sensitive)
};

AppState& App();

// Fills the paths from the platform layer (start-up steps 3 to 6).
void InitPaths();

// The emergency exit: cursor shown, "vmplay52 done" traced, the sound program told
// "end_program", the screen saver switched on again, and the process ends at once.
[[noreturn]] void EndProgram();

// The player installs how "end_program" reaches the sound program; tests install how the
// process ends (the default is the immediate exit of the process).
void SetEndProgramSoundHook(std::function<void()> hook);
void SetProcessExitHook(std::function<void(int)> hook);
[[noreturn]] void ExitProcess(int code);

}  // namespace vp::core
