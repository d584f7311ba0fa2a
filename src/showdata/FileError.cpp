/*
 * Turns failed file operations into the classic error numbers, and those numbers into message
 * text. Both tables are searched by linear scan, one from number to wording, the other from errno
 * to number. OpenFailure and SaveFailure are meant to run after an operation has failed: they
 * inspect the path as it is at that moment, and neither returns 0.
 */
#include "FileError.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/NativePath.h"

namespace vp::showdata {
namespace {

struct ErrorRow {
  int number;
  const char* text;
};

constexpr ErrorRow kErrors[] = {
    {ErrOverflow, "Overflow"},
    {ErrOutOfMemory, "Out of memory"},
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

using platform::FolderOfPath;
using platform::NativePath;
using platform::StatPath;

struct SystemErrorRow {
  int systemError;
  int number;
};

// On a save, ENOENT counts as a missing folder (76), not a missing file (53).
constexpr SystemErrorRow kSystemErrors[] = {
    {EACCES, ErrPermissionDenied}, {EPERM, ErrPermissionDenied}, {EROFS, ErrPermissionDenied},
    {ENOSPC, ErrDiskFull},         {EDQUOT, ErrDiskFull},        {EFBIG, ErrDiskFull},
    {ENOENT, ErrPathNotFound},     {ENOTDIR, ErrPathNotFound},   {EIO, ErrDeviceIO},
    {EISDIR, ErrPathFileAccess},   {EINVAL, ErrPathFileAccess},
};

}  // namespace

QString ErrorText(int error) {
  for (const ErrorRow& row : kErrors)
    if (row.number == error) return QString::fromLatin1(row.text);
  return QStringLiteral("Application-defined or object-defined error");
}

bool IsReadableFile(const QString& path) { return platform::IsRegularFile(path); }

int OpenFailure(const QString& path) {
  struct stat st;
  if (!StatPath(path, &st)) {
    struct stat folder;
    // With the file missing, an existing folder gives 53 and a missing one 76.
    const bool folderThere = StatPath(FolderOfPath(path), &folder) && S_ISDIR(folder.st_mode);
    return folderThere ? ErrFileNotFound : ErrPathNotFound;
  }
  if (!S_ISREG(st.st_mode)) return ErrPathFileAccess;
  if (::access(NativePath(path).constData(), R_OK) != 0) return ErrPermissionDenied;
  // The file looks regular and readable, yet the open failed, so a general access error remains.
  return ErrPathFileAccess;
}

int SaveFailure(const QString& path, int systemError) {
  // The default systemError of 0 matches no row, so the checks below decide.
  for (const SystemErrorRow& row : kSystemErrors)
    if (row.systemError == systemError) return row.number;
  const QString folder = FolderOfPath(path);
  struct stat st;
  if (!StatPath(folder, &st) || !S_ISDIR(st.st_mode)) return ErrPathNotFound;
  // Creating an entry in a folder needs both write and search permission.
  if (::access(NativePath(folder).constData(), W_OK | X_OK) != 0) return ErrPermissionDenied;
  if (StatPath(path, &st)) {
    if (!S_ISREG(st.st_mode)) return ErrPathFileAccess;
    if (::access(NativePath(path).constData(), W_OK) != 0) return ErrPermissionDenied;
  }
  struct statvfs fs;
  // f_bavail counts the blocks open to ordinary users, so space reserved for root still reads as
  // full.
  if (::statvfs(NativePath(folder).constData(), &fs) == 0 && fs.f_bavail == 0) return ErrDiskFull;
  return ErrPathFileAccess;
}

}  // namespace vp::showdata
