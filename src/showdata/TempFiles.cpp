#include "TempFiles.h"

#include <cstdio>

#include "RandomShow.h"
#include "core/Settings.h"
#include "platform/FileList.h"
#include "platform/NativePath.h"

namespace vp::showdata {

void DeleteFileNoCase(const QString& folder, const QString& name) {
  // A folder on a case-sensitive file system may hold the name in more than one spelling: all go.
  for (const platform::DirEntry& entry : platform::ReadDirectory(folder))
    if (entry.isFile && entry.name.compare(name, Qt::CaseInsensitive) == 0)
      platform::RemoveFile(platform::JoinPath(folder, entry.name));
}

bool RestoreRandomShowBackup() {
  const QString folder = core::CurrentSettings().ProgramFolder;
  if (folder.isEmpty()) return true;
  const QString backup = platform::FindFileNoCase(folder, kRandomBackupName);
  if (!platform::PathExists(backup)) return true;
  // rename(2) replaces the target in one step: there is always one random show in place.
  return std::rename(platform::NativePath(backup).constData(), platform::NativePath(RandomShowPath()).constData()) == 0;
}

void DeleteTempFiles() {
  const QString folder = core::CurrentSettings().ProgramFolder;
  if (folder.isEmpty()) return;
  RestoreRandomShowBackup();
  for (const char* name : {"zxz.css", "zxz2.css"}) DeleteFileNoCase(folder, QLatin1String(name));
}

}  // namespace vp::showdata
