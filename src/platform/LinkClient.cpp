#include "LinkClient.h"

#include <QByteArrayList>
#include <QTimer>
#include <utility>

#include "LinkProtocol.h"
#include "LocalSocket.h"

namespace vp::platform {

struct LinkClient::Impl {
  std::unique_ptr<LocalSocket> socket;
  link::LineReader reader;
  QString application, topic;
  QByteArrayList pending;  // lines waiting for the greeting
  bool greeted = false;
  bool ended = false;
  int attempt = 0;  // counts connection attempts
  QTimer greeting;  // a server that took the connection and says nothing is given up
  QString failure;
};

LinkClient::LinkClient(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {
  d->greeting.setSingleShot(true);
  d->greeting.setInterval(5000);
  connect(&d->greeting, &QTimer::timeout, this, [this] {
    if (d->socket && !d->greeted && !d->ended)
      Fail(QStringLiteral("the server did not greet within %1 s").arg(d->greeting.interval() / 1000.0));
  });
}

void LinkClient::SetGreetingDeadline(int milliseconds) { d->greeting.setInterval(milliseconds); }

QString LinkClient::FailureReason() const { return d->failure; }

LinkClient::~LinkClient() {
  if (d->socket) d->socket->disconnect(this);
}

void LinkClient::ConnectToServer(const QString& serverName, const QString& application,
                                 const QString& topic) {
  Disconnect();
  d->application = application;
  d->topic = topic;
  d->reader = {};
  d->greeted = false;
  d->ended = false;
  if (!link::IsValidName(serverName) || !link::RuntimeFolderIsPrivate()) {
    const QString reason = link::IsValidName(serverName) ? QStringLiteral("the runtime folder is not this user's alone")
                                                         : QStringLiteral("not a link name");
    QMetaObject::invokeMethod(this, [this, reason] { Fail(reason); }, Qt::QueuedConnection);
    return;
  }
  d->socket = std::make_unique<LocalSocket>();
  connect(d->socket.get(), &LocalSocket::ReadyRead, this, &LinkClient::OnReadyRead);
  connect(d->socket.get(), &LocalSocket::Disconnected, this, &LinkClient::OnGone);
  // A refused connection is reported from the event loop, unless a newer attempt came first.
  d->failure = QStringLiteral("no server answers");
  if (!d->socket->ConnectTo(link::SocketPath(serverName)))
    QMetaObject::invokeMethod(
        this, [this, attempt = ++d->attempt] { if (attempt == d->attempt) OnGone(); }, Qt::QueuedConnection);
  else
    d->greeting.start();
}

bool LinkClient::IsConnected() const { return d->greeted && !d->ended; }

void LinkClient::Disconnect() {
  if (!d->socket) return;
  d->socket->disconnect(this);
  d->greeting.stop();
  d->socket->Close();
  d->socket.release()->deleteLater();
  d->greeted = false;
  d->ended = true;
}

void LinkClient::Link(const QString& item) { Send(link::Format(link::kLink, item)); }
void LinkClient::Unlink(const QString& item) { Send(link::Format(link::kUnlink, item)); }

void LinkClient::Send(const QByteArray& line) {
  if (IsConnected())
    d->socket->Write(line);
  else
    d->pending << line;
}

void LinkClient::OnReadyRead() {
  d->reader.Append(d->socket->ReadAll());
  QByteArray line;
  while (!d->ended && d->reader.Next(line)) {
    const auto message = link::Parse(line);
    if (!message) continue;
    if (!d->greeted) {
      // Anything but the greeting of the expected server: not the server we were looking for.
      if (message->verb != link::kHello || message->name != d->application || message->value != d->topic) {
        Fail(QStringLiteral("another server answered"));
        return;
      }
      d->greeted = true;
      d->greeting.stop();
      for (const QByteArray& pending : std::exchange(d->pending, {})) d->socket->Write(pending);
      emit connected();
    } else if (message->verb == link::kValue) {
      emit valueChanged(message->name, message->value);
    } else if (message->verb == link::kNoItem) {
      emit itemMissing(message->name);
    }
  }
  if (d->reader.Overflowed()) OnGone();
}

// The socket ended or failed: before the greeting that is a failed connection, after it a
// link that went away. Values that arrived before the end have been read and reported first.
void LinkClient::OnGone() {
  if (d->ended || !d->socket) return;
  if (d->socket->BytesAvailable() > 0 && !d->reader.Overflowed()) OnReadyRead();
  if (d->ended) return;
  const bool wasLinked = d->greeted;
  Disconnect();
  if (wasLinked)
    emit disconnected();
  else
    emit connectFailed();
}

void LinkClient::Fail(const QString& reason) {
  d->failure = reason;
  Disconnect();
  emit connectFailed();
}

}  // namespace vp::platform
