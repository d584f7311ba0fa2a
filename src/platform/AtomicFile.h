#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace vp::platform {

// Replaces the file at `path` with `data` as one step: the bytes go to a temporary file in the
// same folder, and only when every write, the sync to disk and the close have succeeded does a
// rename put it in place. On any failure the temporary file is removed and the previous file
// stays exactly as it was, so a full disk never leaves an empty or cut file behind.
// A link of the saving user's own to a file of the user's own is followed: its target is
// replaced. A link to nothing is replaced itself; any other link is left alone (EPERM), so that
// no save writes through a link into a file of someone else. Temporary files of saves that
// were cut short are removed. What stands there and is not a regular file
// (a folder, a pipe, a device) is left alone, and so is a write-protected file (the user's way
// of keeping it as it is; the superuser, whom permissions do not stop, is held to it too).
// `ownerOnly` gives the file mode 0600; otherwise a replaced file keeps its mode and a new one
// gets the usual mode for new files. Returns false and sets `*error` (errno) when it fails.
bool WriteFileAtomically(const QString& path, const QByteArray& data, bool ownerOnly, int* error = nullptr);

// The system calls a replacement goes through. Tests put in failing ones to see that each
// failure keeps the previous file; the defaults are the system's own.
struct FileWriteCalls {
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<int(int fd)> sync;
  std::function<int(int fd)> close;
  std::function<int(const char* from, const char* to)> rename;
};
const FileWriteCalls& SystemFileWriteCalls();
// nullptr puts the system's calls back.
void SetFileWriteCalls(const FileWriteCalls* calls);

}  // namespace vp::platform
