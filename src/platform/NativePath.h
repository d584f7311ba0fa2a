#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFile;
struct stat;

namespace vp::platform {

// A Linux path is a string of bytes, and nothing makes them valid UTF-8. Paths travel through
// the program as QString all the same: valid UTF-8 decodes as usual, and each byte that is not
// part of valid UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80), which NativePath turns
// back into that byte. So a name read from a folder or a file names the same file when it is
// opened, whatever bytes it holds. (Qt's own QFile::decodeName replaces such bytes, and the file
// can no longer be found.)
QString PathFromNative(QByteArrayView bytes);
QByteArray NativePath(const QString& path);

// The path as a person reads it: the bytes that are not UTF-8 shown as Windows-1252 characters.
QString DisplayPath(const QString& path);

// Text as the program's files are read: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252, so files written on the old system read with their accented letters.
QString DecodeText(QByteArrayView bytes);

// The system's file calls on such paths.
bool StatPath(const QString& path, struct stat* st);
bool PathExists(const QString& path);
bool IsRegularFile(const QString& path);
bool IsFolder(const QString& path);
// Creates a folder and every missing parent; true when the folder exists afterwards.
bool MakeFolders(const QString& path);
// Removes a file; true when it is gone.
bool RemoveFile(const QString& path);

// Opens an existing regular file for reading. A folder, a pipe or a device is refused without
// waiting on it (a pipe would block the program, a device could be endless). False with errno
// set when the file cannot be opened.
bool OpenRegularFile(QFile& file, const QString& path);

// Opens whatever is there for reading, as QFile::open would, but by the path's bytes.
bool OpenForReading(QFile& file, const QString& path);

// Opens a regular file for appending, creating it (mode 0600) when missing; same refusals.
bool OpenForAppending(QFile& file, const QString& path);

// The folder part of a path ("." for a bare name, "/" for a name in the root).
QString FolderOfPath(const QString& path);
// `folder` + "/" + `name`, with one separator however `folder` ends; an empty folder is the root.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace vp::platform
