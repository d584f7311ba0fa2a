#include "WindowFinder.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "NativePath.h"
#include "Paths.h"
#include "X11Display.h"

namespace vp::platform {
namespace {

// The whole file, for the open-file-description locks that the kernel drops when their holder
// ends, however it ends.
struct flock WholeFileLock(short type) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

bool SameFile(int fd, const QByteArray& path) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// A marker counts only while a live process holds its lock: a process number alone could, after
// its player was killed, belong to any other process and block every later show.
// Gives the process number written in a held marker (-1 when it is held but unreadable), else 0.
long HeldMarkerProcess(const QString& caption) {
  const int fd = ::open(NativePath(CaptionMarkerPath(caption)).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  struct flock lock = WholeFileLock(F_WRLCK);
  long holder = 0;
  if (::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    bool ok = false;
    holder = n > 0 ? QByteArray(text, int(n)).toLong(&ok) : 0;
    if (!ok || holder <= 0) holder = -1;
  }
  ::close(fd);
  return holder;
}

bool MarkerHeld(const QString& caption) { return HeldMarkerProcess(caption) != 0; }

// Opens and locks the marker; -1 when another live process holds it.
int TakeMarker(const QByteArray& path) {
  // A holder that removes its marker between our open and our lock leaves us a file that no
  // longer has the name: then the name is taken anew.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct flock lock = WholeFileLock(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
      ::close(fd);
      return -1;
    }
    if (SameFile(fd, path)) return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace

QString CaptionMarkerPath(const QString& caption) {
  const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex();
  return RuntimeFolder() + "window-" + QString::fromLatin1(hash.left(16)) + ".pid";
}

bool IsCaptionFree(const QString& caption) {
  // The marker covers windows on the offscreen platform or another display of the same user.
  if (MarkerHeld(caption)) return false;
  return !(x11::Available() && x11::TopLevelWithTitleExists(caption));
}

long CaptionHolderProcess(const QString& caption) { return std::max(0L, HeldMarkerProcess(caption)); }

bool AskCaptionHolderToEnd(const QString& caption) {
  const long holder = CaptionHolderProcess(caption);
  // The marker lives in this user's own runtime folder; the system lets the signal reach only
  // this user's processes in any case.
  return holder > 0 && ::kill(pid_t(holder), SIGTERM) == 0;
}

CaptionMarker::CaptionMarker(const QString& caption) : path_(NativePath(CaptionMarkerPath(caption))) {
  fd_ = TakeMarker(path_);
  if (fd_ < 0) return;
  // The process number is for people looking at the folder; the lock is what counts.
  const QByteArray pid = QByteArray::number(::getpid());
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd_, pid.constData(), std::size_t(pid.size()));
  }
}

CaptionMarker::~CaptionMarker() {
  if (fd_ < 0) return;
  if (SameFile(fd_, path_)) ::unlink(path_.constData());
  ::close(fd_);  // drops the lock
}

}  // namespace vp::platform
