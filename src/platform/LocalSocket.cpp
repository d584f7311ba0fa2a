/*
 * Moves bytes over non-blocking Unix-domain sockets with the help of Qt's notifiers. Arriving data
 * collects in an input buffer until ReadAll takes it; outgoing data is sent at once as far as the
 * system accepts it, and the rest follows when the socket becomes writable. The listener creates
 * the socket file and wraps each accepted descriptor through the same Adopt step that ConnectTo
 * uses. Everything needs an event loop except WaitForBytesWritten, which polls by itself.
 */
#include "LocalSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace vp::platform {
namespace {

// The address of a socket file; false when the path does not fit.
bool AddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The comparison keeps one byte free for the terminating zero, which the memset above has
  // already put there.
  if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

}  // namespace

// ---- LocalSocket ---------------------------------------------------------------------------

LocalSocket::LocalSocket(QObject* parent) : QObject(parent) {}

LocalSocket::~LocalSocket() { Close(); }

bool LocalSocket::ConnectTo(const QString& path) {
  Close();
  sockaddr_un address;
  if (!AddressOf(path, address)) return false;
  const int fd = NewSocket();
  if (fd < 0) return false;
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(fd);
    return false;
  }
  Adopt(fd);
  return true;
}

// Takes ownership of a connected descriptor. It must be non-blocking, because OnReadable and
// WritePending run until the system reports that it would block.
void LocalSocket::Adopt(int fd) {
  fd_ = fd;
  readNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(readNotifier_.get(), &QSocketNotifier::activated, this, &LocalSocket::OnReadable);
  writeNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  // A socket is writable nearly all the time, so this notifier is on only while output waits;
  // otherwise it would fire on every turn of the event loop.
  writeNotifier_->setEnabled(false);
  connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &LocalSocket::OnWritable);
}

QByteArray LocalSocket::ReadAll() { return std::exchange(input_, QByteArray()); }

void LocalSocket::OnReadable() {
  bool ended = false, got = false;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      input_.append(chunk, qsizetype(n));
      got = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes mean that the peer has closed. A would-block error means only that nothing more
    // is here yet, and any other error ends the connection too.
    ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  // A slot on ReadyRead may delete or close this socket, so both are checked before members are
  // used again. After a close by the slot, Disconnected is not emitted.
  QPointer<LocalSocket> self(this);
  if (got) emit ReadyRead();
  if (!self || !ended || fd_ < 0) return;
  // Close leaves the input buffer alone, so the last bytes can still be read in a slot on
  // Disconnected.
  Close();
  emit Disconnected();
}

void LocalSocket::Write(const QByteArray& bytes) {
  if (fd_ < 0 || bytes.isEmpty()) return;
  output_ += bytes;
  // While the notifier is on, older output is still waiting and the new bytes just queue behind
  // it. Only with an empty queue is a direct send tried.
  if (!writeNotifier_->isEnabled() && !WritePending()) return;
  if (fd_ >= 0) writeNotifier_->setEnabled(!output_.isEmpty());
}

void LocalSocket::OnWritable() {
  if (!WritePending()) return;
  if (fd_ >= 0) writeNotifier_->setEnabled(!output_.isEmpty());
}

bool LocalSocket::WritePending() {
  while (!output_.isEmpty()) {
    const ssize_t n = ::send(fd_, output_.constData(), size_t(output_.size()), MSG_NOSIGNAL);
    if (n > 0) {
      output_.remove(0, qsizetype(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Blocked is not failed: the unsent rest stays in the buffer, and the callers switch the
      // notifier on for it.
      return true;
    } else {
      Fail();
      return false;
    }
  }
  return true;
}

// A failed write closes at once; the peer's end is reported from the event loop, so that the
// caller of Write never sees handlers run inside it.
void LocalSocket::Fail() {
  Close();
  QMetaObject::invokeMethod(this, &LocalSocket::Disconnected, Qt::QueuedConnection);
}

bool LocalSocket::WaitForBytesWritten(int ms) {
  const QDeadlineTimer deadline(ms);
  while (fd_ >= 0 && !output_.isEmpty()) {
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime())));
    if (ready < 0 && errno == EINTR) continue;
    // Zero means that the time is up; the rest stays queued for the event loop.
    if (ready <= 0) break;
    if (!WritePending()) return false;
  }
  if (fd_ >= 0 && writeNotifier_) writeNotifier_->setEnabled(!output_.isEmpty());
  return fd_ >= 0 && output_.isEmpty();
}

void LocalSocket::Close() {
  // The notifiers go before the descriptor is closed, since the system may give the same number to
  // another file straight away.
  readNotifier_.reset();
  writeNotifier_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  output_.clear();
}

// ---- LocalListener -------------------------------------------------------------------------

LocalListener::LocalListener(QObject* parent) : QObject(parent) {}

LocalListener::~LocalListener() { Close(); }

bool LocalListener::Listen(const QString& path) {
  Close();
  error_.clear();
  const auto fail = [this](const QString& why) {
    error_ = why;
    return false;
  };
  sockaddr_un address;
  if (!AddressOf(path, address)) return fail(QStringLiteral("the socket path is too long"));
  const int fd = NewSocket();
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The reason is saved first because close may change errno. The file is left in place, as a
    // failed bind did not create it.
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return fail(why);
  }
  // Owner only, whatever the umask.
  ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
  // Clients are refused until this call, so the permissions set above are in force before the
  // first connection. From here on a failure also removes the file, which this call has made.
  if (::listen(fd, 16) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    ::unlink(address.sun_path);
    return fail(why);
  }
  fd_ = fd;
  // The path is stored only on success, so Close never removes a file that a failed Listen found
  // in its way.
  path_ = path;
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &LocalListener::NewConnection);
  return true;
}

void LocalListener::Close() {
  notifier_.reset();
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  QFile::remove(path_);
  path_.clear();
}

std::unique_ptr<LocalSocket> LocalListener::NextPendingConnection() {
  if (fd_ < 0) return nullptr;
  int fd;
  do {
    // Linux does not pass the listener's non-blocking flag on to accepted sockets, so it is
    // requested here again.
    fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  auto socket = std::make_unique<LocalSocket>();
  socket->Adopt(fd);
  return socket;
}

}  // namespace vp::platform
