#pragma once
#include <QString>

namespace vp::showdata {

// The temporary show files of the editors' test runs, in ProgramFolder: the whole show played by a
// test, the one-slide show of a preview and the backup of the whole show kept during it, and the
// random editor's backup of its file.
inline const QString kTestShowName = QStringLiteral("tdz.css");
inline const QString kPreviewShowName = QStringLiteral("ZXZ.CSS");
inline const QString kPreviewBackupName = QStringLiteral("ZXZ2.CSS");
inline const QString kRandomBackupName = QStringLiteral("zxz.rss");

// Deletes whatever is left of "zxz.rss", "zxz.css" and "zxz2.css" in ProgramFolder, in this order;
// the names are matched without regard to case, so "ZXZ.CSS" goes too.
void DeleteTempFiles();

// Deletes every file of `folder` named `name` without regard to case.
void DeleteFileNoCase(const QString& folder, const QString& name);

}  // namespace vp::showdata
