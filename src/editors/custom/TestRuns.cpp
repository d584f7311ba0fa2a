#include "TestRuns.h"

#include "core/Settings.h"
#include "core/Termination.h"
#include "forms/HubFlags.h"
#include "platform/Events.h"
#include "platform/ScreenSaverSwitch.h"
#include "player/RunPlayer.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"
#include "showdata/TempFiles.h"

namespace vp::editors {
namespace {

std::function<void()> gRunner;

void RunShow() {
  if (gRunner)
    gRunner();
  else
    player::RunPlayerAndWait(1);
}

QString& ActiveShowName() { return core::CurrentSettings().ActiveShowName; }
QString& SavedShowName() { return forms::Hub().SavedShowName; }
QString ProgramFolder() { return core::CurrentSettings().ProgramFolder; }

// Puts the active name aside and makes `temporary` the active show.
void UseTemporaryName(const QString& temporary) {
  SavedShowName() = ActiveShowName();
  ActiveShowName() = temporary;
}

void RestoreName() { ActiveShowName() = SavedShowName(); }

// What every run ends with: the display's saver stays off while the editor is open.
void AfterRun() {
  platform::SetSaverActive(false);
  platform::DoEvents();
}

// Brings the whole show back from the backup after a preview; the show held before the run
// stands in when the backup cannot be read.
void ReloadBackup(const showdata::SlideList& before) {
  UseTemporaryName(showdata::kPreviewBackupName);
  const int status = showdata::LoadCustomShow();
  RestoreName();
  if (status == 0) {
    showdata::DeleteFileNoCase(ProgramFolder(), showdata::kPreviewBackupName);
    platform::DoEvents();
  } else {
    showdata::CurrentSlideList() = before;
  }
}

// Should the program be ended during a run, the run's temporary files go and the name put aside
// comes back, also into the settings file that the title screen has just written.
class CleanUpOnTermination {
 public:
  explicit CleanUpOnTermination(const QString& temporary)
      : id_(core::AddBeforeExitStep([temporary] {
          RestoreName();
          showdata::DeleteFileNoCase(ProgramFolder(), temporary);
          showdata::DeleteTempFiles();
          core::SaveSettings();
        })) {}
  ~CleanUpOnTermination() { core::RemoveBeforeExitStep(id_); }
  CleanUpOnTermination(const CleanUpOnTermination&) = delete;
  CleanUpOnTermination& operator=(const CleanUpOnTermination&) = delete;

 private:
  int id_;
};

}  // namespace

void SetShowRunner(std::function<void()> runner) { gRunner = std::move(runner); }

void TestShow() {
  platform::DoEvents();
  UseTemporaryName(showdata::kTestShowName);
  if (showdata::SaveCustomShow() == 0) {
    const CleanUpOnTermination cleanUp(showdata::kTestShowName);
    RunShow();
    showdata::DeleteFileNoCase(ProgramFolder(), showdata::kTestShowName);
  }
  RestoreName();
  AfterRun();
}

void PreviewSlide(int n) {
  const showdata::SlideList before = showdata::CurrentSlideList();
  UseTemporaryName(showdata::kPreviewBackupName);
  const bool backedUp = showdata::SaveCustomShow() == 0;
  RestoreName();
  if (backedUp) {
    ActiveShowName() = showdata::kPreviewShowName;
    const bool written = showdata::SaveSingleSlide(n) == 0;
    RestoreName();
    if (written) {
      ActiveShowName() = showdata::kPreviewShowName;
      const CleanUpOnTermination cleanUp(showdata::kPreviewShowName);
      RunShow();
      showdata::DeleteFileNoCase(ProgramFolder(), showdata::kPreviewShowName);
      RestoreName();
      platform::DoEvents();
      ReloadBackup(before);
    }
  }
  showdata::DeleteTempFiles();
  AfterRun();
}

}  // namespace vp::editors
