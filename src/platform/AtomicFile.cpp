#include "AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "NativePath.h"

namespace vp::platform {
namespace {

const FileWriteCalls* gCalls = nullptr;

constexpr char kTemporaryPrefix[] = ".vp-save-";

const FileWriteCalls& Calls() { return gCalls ? *gCalls : SystemFileWriteCalls(); }

bool Fail(int* error, int code) {
  if (error) *error = code;
  return false;
}

// The file a replacement writes: the path itself, or the target of a link that is the saving
// user's, as is the file it leads to (a settings file kept elsewhere and linked into place).
// A link to nothing is replaced itself. A link of another user, or one to another user's file,
// is never followed (the superuser running with a user's folder would otherwise rewrite any
// file the user points it at): 0 then, with EPERM in `error`.
QByteArray FinalPath(const QByteArray& path, int& error) {
  struct stat link;
  if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) return path;
  QByteArray out(resolved);
  std::free(resolved);
  struct stat target;
  if (link.st_uid != ::geteuid() || ::stat(out.constData(), &target) != 0 || target.st_uid != ::geteuid()) {
    error = EPERM;
    return {};
  }
  return out;
}

// Saves that were cut short (the program killed, the machine off) leave their temporary files;
// a save removes those no save holds any more. A save holds its own from its making until it
// is in place, so a file that can be locked belongs to a save that has ended.
void RemoveStaleTemporaries(const QByteArray& folder) {
  DIR* listing = ::opendir(folder.constData());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (!name.startsWith(kTemporaryPrefix) || name.size() != qsizetype(sizeof kTemporaryPrefix - 1 + 6)) continue;
    const QByteArray path = folder + "/" + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.constData());
    ::close(fd);
  }
  ::closedir(listing);
}

// Makes the temporary file of a save and locks it against the removal of stale ones; -1 with
// errno when none can be made. `lock` is held until the file is in place.
int MakeTemporary(QByteArray& temp, const QByteArray& folder, int& lock) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    temp = folder + "/" + kTemporaryPrefix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    lock = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
      const int failure = errno;
      ::unlink(temp.constData());
      if (lock >= 0) ::close(lock);
      ::close(fd);
      errno = failure;
      return -1;
    }
    // Another save may have taken it for stale before the lock: then it is gone, and a new
    // one is made.
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(lock);
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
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
  int refused = 0;
  const QByteArray target = FinalPath(NativePath(path), refused);
  if (refused) return Fail(error, refused);
  struct stat st;
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return Fail(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  if (exists && WriteProtected(target, st)) return Fail(error, EACCES);

  const QByteArray folder = FolderOf(target);
  RemoveStaleTemporaries(folder);
  QByteArray temp;
  int lock = -1;
  const int fd = MakeTemporary(temp, folder, lock);
  if (fd < 0) return Fail(error, errno);
  ::fchmod(fd, ownerOnly ? 0600 : exists ? (st.st_mode & 07777) : NewFileMode());
  // The superuser saving a user's file leaves it the user's.
  if (exists && ::geteuid() == 0) {
    [[maybe_unused]] const int kept = ::fchown(fd, st.st_uid, st.st_gid);
  }

  const int failure = WriteAndRename(Calls(), fd, temp, target, data);
  if (failure) ::unlink(temp.constData());
  ::close(lock);
  if (failure) return Fail(error, failure);
  SyncFolder(folder);
  return true;
}

}  // namespace vp::platform
