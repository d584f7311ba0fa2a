#include "RandomTestRun.h"

#include <cstdio>

#include "core/Settings.h"
#include "core/Termination.h"
#include "forms/Waits.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/ScreenSaverSwitch.h"
#include "player/Discovery.h"
#include "player/RunPlayer.h"
#include "showdata/FileError.h"
#include "showdata/RandomShow.h"
#include "showdata/TempFiles.h"

namespace vp::editors {
namespace {

bool Rename(const QString& from, const QString& to) {
  return std::rename(platform::NativePath(from).constData(), platform::NativePath(to).constData()) == 0;
}

bool AnyPictureIn(const QString& folder, bool subfolders) {
  player::PathList found;
  for (const QString& pattern : player::PicturePatterns()) {
    player::AddMatches(folder, pattern, found);
    if (found.Count() > 0) return true;
  }
  if (subfolders) player::WalkSubfolders(folder.endsWith('/') ? folder : folder + '/', found, player::PictureFiles);
  return found.Count() > 0;
}

// The files of one test: the accepted show while it is set aside, and the tested one.
struct TestFiles {
  QString accepted;  // "vuemonts.rss" under its own name
  QString backup;    // "zxz.rss"
  QString tested;    // what the test writes and plays
  bool setAside = false;
  bool written = false;

  // Puts everything back as it was before the test. Should the accepted file fail to go back,
  // it stays aside and the next clean-up puts it back.
  void PutBack() {
    if (written) platform::RemoveFile(tested);
    written = false;
    if (setAside && Rename(backup, accepted)) setAside = false;
  }
};

}  // namespace

bool FindsAnyPicture(const showdata::RandomShowConfig& config) {
  const QStringList folders = config.PictureFolders;
  const bool subfolders = config.PictureSubfolders == 1;
  return forms::OffThread([folders, subfolders] {
    for (const QString& folder : folders)
      if (AnyPictureIn(folder, subfolders)) return true;
    return false;
  });
}

void TestRandomShow() {
  showdata::DeleteTempFiles();
  TestFiles files;
  files.backup = platform::FindFileNoCase(core::CurrentSettings().ProgramFolder,
                                          showdata::kRandomBackupName);
  // A show set aside by an earlier test that could not be put back is the user's: no test may
  // take its place.
  if (platform::PathExists(files.backup)) {
    platform::MessageBox(showdata::ErrorText(showdata::ErrPathFileAccess));
    return;
  }
  files.accepted = showdata::RandomShowPath();
  if (platform::PathExists(files.accepted)) {
    if (!Rename(files.accepted, files.backup)) {
      platform::MessageBox(showdata::ErrorText(showdata::SaveFailure(files.backup)));
      return;
    }
    files.setAside = true;
  }
  // Ended by a signal from here on, the program still puts the user's show back first.
  const int exitStep = core::AddBeforeExitStep([&files] { files.PutBack(); });
  files.tested = showdata::RandomShowPath();
  if (showdata::SaveRandomShow() == 0) {
    files.written = true;
    const showdata::RandomShowConfig& config = showdata::CurrentRandomShow();
    // Without a picture the player would end the whole program; the test ends instead.
    if (FindsAnyPicture(config))
      player::RunPlayerAndWait(1);
    else
      platform::MessageBox(player::NoPicturesMessage(config.PictureFolders), platform::kStandardTitle,
                           platform::MsgIcon::None, platform::MsgButtons::OkCancel);
  }
  files.PutBack();
  core::RemoveBeforeExitStep(exitStep);
  showdata::DeleteTempFiles();
  platform::SetSaverActive(false);
}

}  // namespace vp::editors
