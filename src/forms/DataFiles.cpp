/*
 * Finds the files that belong to the program by trying the configured program folder before the
 * data folder. An override set through SetProgramDataFolder replaces the computed data folder
 * until it is emptied.
 */
#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>

#include "core/Settings.h"
#include "platform/FileList.h"
#include "platform/NativePath.h"

namespace vp::forms {
namespace {

QString gDataFolder;

}  // namespace

void SetProgramDataFolder(const QString& folder) { gDataFolder = folder; }

QString ProgramDataFolder() {
  if (!gDataFolder.isEmpty()) return gDataFolder.endsWith(QLatin1Char('/')) ? gDataFolder : gDataFolder + QLatin1Char('/');
  const QString bin = QCoreApplication::applicationDirPath();
  // For programs in /usr/bin this gives /usr/share/vuemont-plexa/; cleanPath drops a trailing
  // slash, so it is added last.
  return QDir::cleanPath(bin + QStringLiteral("/../share/vuemont-plexa")) + QLatin1Char('/');
}

QString FindProgramFile(const QString& name) {
  for (const QString& folder : {core::CurrentSettings().ProgramFolder, ProgramDataFolder()}) {
    if (folder.isEmpty()) continue;
    const QString path = platform::FindFileNoCase(folder, name);
    if (platform::IsRegularFile(path)) return path;
  }
  return {};
}

}  // namespace vp::forms
