#include "AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "NativePath.h"

namespace vp::platform {
namespace {

const FileWriteCalls* gCalls = nullptr;

const FileWriteCalls& Calls() { return gCalls ? *gCalls : SystemFileWriteCalls(); }

bool Fail(int* error, int code) {
  if (error) *error = code;
  return false;
}

// The file a replacement writes: the target of a link, otherwise the path itself.
QByteArray FinalPath(const QByteArray& path) {
  struct stat st;
  if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) return path;  // a link to nothing is replaced itself
  QByteArray out(resolved);
  std::free(resolved);
  return out;
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool WriteProtected(const QByteArray& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Some file systems cannot sync; there is then nothing to check.
bool SyncUnsupported(int error) { return error == EINVAL || error == ENOTSUP || error == ENOSYS; }

// Writes every byte; a short write goes on where it stopped. Returns 0 or the errno.
int WriteAll(const FileWriteCalls& calls, int fd, const QByteArray& data) {
  for (qsizetype done = 0; done < data.size();) {
    errno = 0;
    const ssize_t n = calls.write(fd, data.constData() + done, std::size_t(data.size() - done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return n == 0 || errno == 0 ? ENOSPC : errno;
  }
  return 0;
}

// Writes the temporary file and puts it in place; returns 0 or the errno of the first failure.
int WriteAndRename(const FileWriteCalls& calls, int fd, const QByteArray& temp, const QByteArray& target,
                   const QByteArray& data) {
  int failure = WriteAll(calls, fd, data);
  if (!failure && calls.sync(fd) != 0 && !SyncUnsupported(errno)) failure = errno;
  // A network file system may report a failed write only when the file is closed.
  if (calls.close(fd) != 0 && errno != EINTR && !failure) failure = errno;
  if (!failure && calls.rename(temp.constData(), target.constData()) != 0) failure = errno;
  return failure;
}

void SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const FileWriteCalls& SystemFileWriteCalls() {
  static const FileWriteCalls calls{
      [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* from, const char* to) { return ::rename(from, to); },
  };
  return calls;
}

void SetFileWriteCalls(const FileWriteCalls* calls) { gCalls = calls; }

bool WriteFileAtomically(const QString& path, const QByteArray& data, bool ownerOnly, int* error) {
  if (path.isEmpty()) return Fail(error, ENOENT);
  const QByteArray target = FinalPath(NativePath(path));
  struct stat st;
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return Fail(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  if (exists && WriteProtected(target, st)) return Fail(error, EACCES);

  const QByteArray folder = FolderOf(target);
  QByteArray temp = folder + "/.vp-save-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, errno);
  ::fchmod(fd, ownerOnly ? 0600 : exists ? (st.st_mode & 07777) : NewFileMode());
  // The superuser saving a user's file leaves it the user's.
  if (exists && ::geteuid() == 0) {
    [[maybe_unused]] const int kept = ::fchown(fd, st.st_uid, st.st_gid);
  }

  if (const int failure = WriteAndRename(Calls(), fd, temp, target, data)) {
    ::unlink(temp.constData());
    return Fail(error, failure);
  }
  SyncFolder(folder);
  return true;
}

}  // namespace vp::platform
