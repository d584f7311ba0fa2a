#include "RandomShowTest.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>

#include "core/Settings.h"
#include "forms/Waits.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/ScreenSaverSwitch.h"
#include "player/Discovery.h"
#include "player/RunPlayer.h"
#include "showdata/FileError.h"
#include "showdata/RandomShow.h"
#include "showdata/TempFiles.h"

namespace vp::editors {
namespace {

bool Exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

bool Rename(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

// Plays the tested show as a random show, whatever kind of show the settings name.
void PlayTestedShow() {
  core::Settings& s = core::CurrentSettings();
  const auto kind = s.RandomFlag;
  s.RandomFlag = 1;
  player::RunPlayerAndWait(1);
  core::CurrentSettings().RandomFlag = kind;
}

}  // namespace

bool FindsAnyPicture(const showdata::RandomShowConfig& config) {
  const QStringList folders = config.PictureFolders;
  const bool subfolders = config.PictureSubfolders == 1;
  QFuture<bool> search = QtConcurrent::run([folders, subfolders] {
    for (const QString& folder : folders)
      if (AnyPictureIn(folder, subfolders)) return true;
    return false;
  });
  forms::WaitWhile([&search] { return !search.isFinished(); });
  return search.result();
}

void TestRandomShow() {
  showdata::DeleteTempFiles();
  const QString folder = core::CurrentSettings().ProgramFolder;
  const QString backup = platform::FindFileNoCase(folder, showdata::kRandomBackupName);
  // A file set aside by an earlier test that could not be put back is the user's show: no test
  // may take its place.
  if (Exists(backup)) {
    platform::MessageBox(showdata::ErrorText(showdata::ErrPathFileAccess));
    return;
  }
  const QString accepted = showdata::RandomShowPath();
  const bool setAside = Exists(accepted);
  if (setAside && !Rename(accepted, backup)) {
    platform::MessageBox(showdata::ErrorText(showdata::SaveFailure(backup)));
    return;
  }
  const QString tested = showdata::RandomShowPath();
  if (showdata::SaveRandomShow() == 0) {
    const showdata::RandomShowConfig& config = showdata::CurrentRandomShow();
    if (FindsAnyPicture(config))
      PlayTestedShow();
    else
      platform::MessageBox(player::NoPicturesMessage(config.PictureFolders), platform::kStandardTitle,
                           platform::MsgIcon::None, platform::MsgButtons::OkCancel);
    QFile::remove(tested);
  }
  // Should this fail, the file stays aside and the next clean-up puts it back.
  if (setAside) Rename(backup, accepted);
  showdata::DeleteTempFiles();
  platform::SetSaverActive(false);
}

}  // namespace vp::editors
