/*
 * Builds the drive list from the file system and does the path arithmetic around it. DriveOf
 * compares path text and does not check that a folder exists, so it first passes its input through
 * CleanFolder to get the form the comparison needs.
 */
#include "Drives.h"

#include <QDir>
#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/FileList.h"
#include "platform/NativePath.h"

namespace vp::controls {
namespace {

QString UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString HomeFolder() {
  const QString home = qEnvironmentVariable("HOME");
  return CleanFolder(home.isEmpty() ? QDir::homePath() : home);
}

// The subfolders of `base` that are volumes: every folder entry, hidden ones left out.
void AddVolumesUnder(const QString& base, QStringList& drives) {
  for (const platform::DirEntry& e : platform::ReadDirectory(base))
    if (e.isDirectory && !e.name.startsWith('.')) drives << platform::JoinPath(base, e.name);
}

bool IsAncestorOrSelf(const QString& drive, const QString& folder) {
  if (drive == QLatin1String("/")) return folder.startsWith('/');
  // The added '/' keeps "/mnt/ab" from counting as a subfolder of "/mnt/a".
  return folder == drive || folder.startsWith(drive + '/');
}

}  // namespace

QStringList AvailableDrives() {
  QStringList drives{QStringLiteral("/")};
  drives << HomeFolder();
  const QString user = UserName();
  if (!user.isEmpty()) {
    AddVolumesUnder(QStringLiteral("/media/") + user, drives);
    AddVolumesUnder(QStringLiteral("/run/media/") + user, drives);
  }
  AddVolumesUnder(QStringLiteral("/mnt"), drives);
  // The home folder can equal another entry, such as "/"; the first occurrence stays, so the order
  // holds.
  drives.removeDuplicates();
  return drives;
}

QString DriveOf(const QString& folder, const QStringList& drives) {
  const QString clean = CleanFolder(folder);
  QString best = QStringLiteral("/");
  // For "/home/u/pics" both "/" and "/home/u" match, and the longer one wins.
  for (const QString& drive : drives)
    if (drive.size() > best.size() && IsAncestorOrSelf(drive, clean)) best = drive;
  return best;
}

QString CleanFolder(const QString& path, const QString& base) {
  QString p = path;
  if (!p.startsWith('/')) p = (base.isEmpty() ? QDir::currentPath() : base) + '/' + p;
  return QDir::cleanPath(p);
}

bool IsReadableFolder(const QString& folder) {
  // Opening the folder is the test itself, so a missing folder, a plain file and a lack of
  // permission all give false.
  DIR* dir = opendir(platform::NativePath(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
  if (!dir) return false;
  closedir(dir);
  return true;
}

QString ParentFolder(const QString& folder) {
  const int slash = folder.lastIndexOf('/');
  // A slash at 0 ("/a") or none at all gives "/"; "/a/b" gives "/a".
  return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

}  // namespace vp::controls
