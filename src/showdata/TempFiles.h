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

// Clears what test runs leave behind in ProgramFolder, in this order: "zxz.rss", "zxz.css",
// "zxz2.css", the names matched without regard to case ("ZXZ.CSS" goes too). The two show files
// are deleted. "zxz.rss" is not: it is the user's accepted random show, left aside by a test that
// did not finish, and it goes back into place as "vuemonts.rss" (when it cannot, it stays).
void DeleteTempFiles();

// Puts a random show that a test set aside ("zxz.rss") back as "vuemonts.rss", replacing the
// file the test wrote. True when nothing is set aside any more.
bool RestoreRandomShowBackup();

// Deletes every file of `folder` named `name` without regard to case.
void DeleteFileNoCase(const QString& folder, const QString& name);

}  // namespace vp::showdata
