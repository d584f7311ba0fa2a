#include "FileError.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vp::showdata {
namespace {

struct ErrorRow {
  int number;
  const char* text;
};

constexpr ErrorRow kErrors[] = {
    {ErrOverflow, "Overflow"},
    {ErrSubscriptOutOfRange, "Subscript out of range"},
    {ErrTypeMismatch, "Type mismatch"},
    {ErrOutOfStringSpace, "Out of string space"},
    {ErrFileNotFound, "File not found"},
    {ErrDeviceIO, "Device I/O error"},
    {ErrDiskFull, "Disk full"},
    {ErrInputPastEnd, "Input past end of file"},
    {ErrPermissionDenied, "Permission denied"},
    {ErrPathFileAccess, "Path/File access error"},
    {ErrPathNotFound, "Path not found"},
};

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool StatPath(const QString& path, struct stat* st) { return ::stat(Native(path).constData(), st) == 0; }

QString FolderOf(const QString& path) {
  const QString folder = QFileInfo(path).path();
  return folder.isEmpty() ? QStringLiteral(".") : folder;
}

}  // namespace

QString ErrorText(int error) {
  for (const ErrorRow& row : kErrors)
    if (row.number == error) return QString::fromLatin1(row.text);
  return QStringLiteral("Application-defined or object-defined error");
}

bool IsReadableFile(const QString& path) {
  struct stat st;
  return StatPath(path, &st) && S_ISREG(st.st_mode);
}

int OpenFailure(const QString& path) {
  struct stat st;
  if (!StatPath(path, &st)) {
    struct stat folder;
    const bool folderThere = StatPath(FolderOf(path), &folder) && S_ISDIR(folder.st_mode);
    return folderThere ? ErrFileNotFound : ErrPathNotFound;
  }
  if (!S_ISREG(st.st_mode)) return ErrPathFileAccess;
  if (::access(Native(path).constData(), R_OK) != 0) return ErrPermissionDenied;
  return ErrPathFileAccess;
}

int SaveFailure(const QString& path) {
  const QString folder = FolderOf(path);
  struct stat st;
  if (!StatPath(folder, &st) || !S_ISDIR(st.st_mode)) return ErrPathNotFound;
  if (::access(Native(folder).constData(), W_OK | X_OK) != 0) return ErrPermissionDenied;
  if (StatPath(path, &st)) {
    if (!S_ISREG(st.st_mode)) return ErrPathFileAccess;
    if (::access(Native(path).constData(), W_OK) != 0) return ErrPermissionDenied;
  }
  struct statvfs fs;
  if (::statvfs(Native(folder).constData(), &fs) == 0 && fs.f_bavail == 0) return ErrDiskFull;
  return ErrPathFileAccess;
}

}  // namespace vp::showdata
