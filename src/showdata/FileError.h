#pragma once
#include <QString>

namespace vp::showdata {

// The error numbers the show files report (their status values) and the texts their messages
// show: the numbers and wording users of the earlier Windows program know.
enum FileError : int {
  NoError = 0,
  ErrOverflow = 6,
  ErrOutOfMemory = 7,
  ErrSubscriptOutOfRange = 9,
  ErrTypeMismatch = 13,
  ErrOutOfStringSpace = 14,
  ErrFileNotFound = 53,
  ErrDeviceIO = 57,
  ErrDiskFull = 61,
  ErrInputPastEnd = 62,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
};

// The text of an error number ("File not found"); an unknown number gives "Application-defined
// or object-defined error".
QString ErrorText(int error);

// Why a file could not be opened for reading: file or folder missing, not readable, not a file.
int OpenFailure(const QString& path);
// Why a file could not be written: from the system's error of the failed write (errno) when
// it says, otherwise from the state of the folder and the file: folder missing, not writable,
// disk full, or another cause.
int SaveFailure(const QString& path, int systemError = 0);

// Whether `path` can be opened for reading as a file: a folder, a device or a pipe cannot
// (a pipe would block the program and a device could be endless).
bool IsReadableFile(const QString& path);

}  // namespace vp::showdata
