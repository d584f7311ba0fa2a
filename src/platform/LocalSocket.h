#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace vp::platform {

// A Unix-domain stream socket driven by the event loop: what the link needs of a local socket,
// on the system's own calls. Reading and writing never block; data that cannot be written at
// once waits in the socket's buffer and goes out as the peer takes it.
class LocalSocket : public QObject {
  Q_OBJECT

 public:
  explicit LocalSocket(QObject* parent = nullptr);
  ~LocalSocket() override;

  // Connects to the listener at `path`. A local connection is made or refused at once: false
  // when nothing listens there.
  bool ConnectTo(const QString& path);
  bool IsOpen() const { return fd_ >= 0; }

  // Everything that has arrived so far.
  QByteArray ReadAll();
  qint64 BytesAvailable() const { return input_.size(); }

  void Write(const QByteArray& bytes);
  qint64 BytesToWrite() const { return output_.size(); }
  // Waits (at most `ms`, without the event loop) until the pending output has been handed to
  // the system; false when some is still pending or the socket closed meanwhile.
  bool WaitForBytesWritten(int ms);

  // Closes at once; unwritten output is dropped. Emits nothing.
  void Close();

 signals:
  void ReadyRead();
  // The peer closed its end (or the socket failed); what it sent before is read first.
  void Disconnected();

 private:
  friend class LocalListener;
  void Adopt(int fd);
  void OnReadable();
  void OnWritable();
  // Writes what it can without blocking; false when the socket failed.
  bool WritePending();
  void Fail();

  int fd_ = -1;
  QByteArray input_, output_;
  std::unique_ptr<QSocketNotifier> readNotifier_, writeNotifier_;
};

// Listens on a Unix-domain socket file and accepts local connections.
class LocalListener : public QObject {
  Q_OBJECT

 public:
  explicit LocalListener(QObject* parent = nullptr);
  // Stops listening and removes the socket file.
  ~LocalListener() override;

  // Makes the socket file at `path`, readable and writable by its owner only, and listens on
  // it; false when the path is taken or cannot be made.
  bool Listen(const QString& path);
  // Why the last Listen failed.
  QString ErrorString() const { return error_; }
  bool IsListening() const { return fd_ >= 0; }
  void Close();

  // The next accepted connection (owned by the caller), or nullptr.
  std::unique_ptr<LocalSocket> NextPendingConnection();

 signals:
  void NewConnection();

 private:
  int fd_ = -1;
  QString path_, error_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vp::platform
