#include "TempFiles.h"

#include <QFile>

#include "core/Settings.h"
#include "platform/FileList.h"

namespace vp::showdata {

void DeleteFileNoCase(const QString& folder, const QString& name) {
  // A folder on a case-sensitive file system may hold the name in more than one spelling: all go.
  for (const platform::DirEntry& entry : platform::ReadDirectory(folder))
    if (entry.isFile && entry.name.compare(name, Qt::CaseInsensitive) == 0) QFile::remove(folder + entry.name);
}

void DeleteTempFiles() {
  const QString folder = core::CurrentSettings().ProgramFolder;
  for (const char* name : {"zxz.rss", "zxz.css", "zxz2.css"}) DeleteFileNoCase(folder, QLatin1String(name));
}

}  // namespace vp::showdata
