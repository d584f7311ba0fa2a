#include "LinkServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "LinkProtocol.h"
#include "LocalSocket.h"
#include "Paths.h"

namespace vp::platform {

// One connection: its socket, the bytes not yet split into lines and the items it asked for. Each
// is allocated on its own, so its address holds while the list of clients grows.
struct LinkServer::Client {
  LocalSocket* socket = nullptr;  // owned by the server object, deleted later
  link::LineReader reader;
  QSet<QString> links;
  bool gone = false;
};

namespace {

enum class NameState { Free, Live, Stale, Foreign };

// What may wait to be sent to one client: thousands of changes of a show's items. A client
// that lets more pile up does not read and is dropped.
constexpr qint64 kMaxPendingBytes = 1 << 20;

// What lies at a socket path. Only a socket of our own user with no server behind it is stale
// and may be removed; anything else (a file, a link, another user's socket) is left alone.
NameState Probe(const QString& path) {
  struct stat st {};
  // lstat looks at the entry itself and not at what a symbolic link points to, so a link is judged
  // Foreign below.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return errno == ENOENT ? NameState::Free : NameState::Foreign;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) return NameState::Foreign;
  // A local connection is made or refused at once; a full queue of a live server refuses for
  // now but still counts as live.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  // Valid names can still be too long for a socket address: two names of 100 characters with the
  // dot and ".link" make 206, while Linux has room for 108 bytes. Such a path is treated as
  // unusable.
  if (size_t(bytes.size()) >= sizeof address.sun_path) return NameState::Foreign;
  std::copy(bytes.begin(), bytes.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return NameState::Foreign;
  const bool refused = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                       errno != EAGAIN && errno != EINPROGRESS;
  ::close(fd);
  return refused ? NameState::Stale : NameState::Live;
}

}  // namespace

LinkServer::LinkServer(const QString& application, const QString& topic, QObject* parent)
    : QObject(parent), application_(application), topic_(topic) {}

LinkServer::~LinkServer() {
  // Pending values go out first, because closing a socket throws its unwritten output away.
  Flush(1000);
  for (auto& c : clients_) {
    // Drop has already handed the socket of a gone client to deleteLater, so it is not deleted
    // here as well.
    if (c->gone) continue;
    c->socket->disconnect(this);
    delete c->socket;
  }
  clients_.clear();
  if (server_) server_->Close();  // removes the socket file
}

void LinkServer::AddItem(const QString& item, const QString& value) { items_.insert(item, value); }

bool LinkServer::Start() {
  if (IsListening()) return true;
  startError_.clear();
  if (!link::IsValidName(application_) || !link::IsValidName(topic_)) {
    startError_ = QStringLiteral("not a link name: ") + application_ + "." + topic_;
    return false;
  }
  const QString folder = RuntimeFolder();
  if (!link::RuntimeFolderIsPrivate()) {
    startError_ = QStringLiteral("the runtime folder ") + folder + " is not a folder of this user's alone";
    return false;
  }
  const QString shared = link::DefaultServerName(application_, topic_);
  // The fallback carries the process id, so two running servers of the same application and topic
  // do not compete for it: process 4711 gets "App.Topic.4711.link".
  const QString own = application_ + "." + topic_ + "." + QString::number(QCoreApplication::applicationPid()) + ".link";
  for (const QString& name : {shared, own}) {
    const QString path = link::SocketPath(name);
    const NameState state = Probe(path);
    // The leftover file has to go first, since bind fails on a path that exists, even when nobody
    // listens there.
    if (state == NameState::Stale) QFile::remove(path);
    if ((state == NameState::Free || state == NameState::Stale) && ListenAs(name)) return true;
  }
  // A reason left by ListenAs is more exact and is kept; this text covers the case where both
  // names were passed over without trying to listen.
  if (startError_.isEmpty()) startError_ = QStringLiteral("the link names in ") + folder + " are taken";
  return false;
}

bool LinkServer::ListenAs(const QString& name) {
  auto server = std::make_unique<LocalListener>();
  // Owner only: the runtime folder is private, the socket is too.
  if (!server->Listen(link::SocketPath(name))) {
    startError_ = QStringLiteral("no link socket can be made in ") + RuntimeFolder() + ": " + server->ErrorString();
    return false;
  }
  connect(server.get(), &LocalListener::NewConnection, this, &LinkServer::Accept);
  // The members change only after listening has succeeded, so a failed attempt leaves the earlier
  // state alone.
  server_ = std::move(server);
  serverName_ = name;
  return true;
}

bool LinkServer::IsListening() const { return server_ && server_->IsListening(); }
QString LinkServer::ServerName() const { return serverName_; }
QString LinkServer::SocketPath() const { return serverName_.isEmpty() ? QString() : link::SocketPath(serverName_); }
QStringList LinkServer::ClientArguments() const {
  return {QStringLiteral("--link"), serverName_, QStringLiteral("--runtime-folder"), RuntimeFolder()};
}

void LinkServer::Accept() {
  // One notification can stand for several waiting connections, so all of them are taken until
  // none is left.
  while (std::unique_ptr<LocalSocket> accepted = server_->NextPendingConnection()) {
    LocalSocket* socket = accepted.release();
    // From here the socket belongs to this object as a Qt child; the Client keeps only a plain
    // pointer to it.
    socket->setParent(this);
    auto client = std::make_unique<Client>();
    client->socket = socket;
    Client* c = client.get();
    clients_.push_back(std::move(client));
    // Both handlers hold the bare Client pointer. Drop disconnects them before the entry is
    // erased, so neither runs with a pointer to a freed Client.
    connect(socket, &LocalSocket::ReadyRead, this, [this, c] { Read(c); });
    connect(socket, &LocalSocket::Disconnected, this, [this, c] { Drop(c); });
    Send(c, link::Format(link::kHello, application_, topic_));
  }
}

void LinkServer::Read(Client* c) {
  if (c->gone) return;
  c->reader.Append(c->socket->ReadAll());
  QByteArray line;
  // One read may bring several lines or only part of one; a partial line stays in the reader for
  // the next call. Lines that do not parse and unknown verbs are passed over without closing the
  // link.
  while (!c->gone && c->reader.Next(line)) {
    const auto message = link::Parse(line);
    if (!message) continue;
    if (message->verb == link::kLink) {
      if (!items_.contains(message->name)) {
        Send(c, link::Format(link::kNoItem, message->name));
        continue;
      }
      // The link is noted and the current value sent before the signal goes out, so a slot that
      // calls SetValue reaches this client too, and its newer value arrives second. Linking twice
      // keeps one entry but sends the value again.
      c->links.insert(message->name);
      Send(c, link::Format(link::kValue, message->name, items_.value(message->name)));
      emit clientLinked(message->name);
    } else if (message->verb == link::kUnlink) {
      c->links.remove(message->name);
    }
  }
  // Complete lines in front of the overlong one have been answered by now.
  if (c->reader.Overflowed()) Drop(c);
}

void LinkServer::Send(Client* c, const QByteArray& line) {
  if (c->gone) return;
  if (c->socket->BytesToWrite() + line.size() > kMaxPendingBytes) {
    Drop(c);
    return;
  }
  c->socket->Write(line);
}

// A client that went away is marked at once and removed from the list later, so that no
// loop over the clients (sending, flushing) sees the list change under it.
void LinkServer::Drop(Client* c) {
  if (c->gone) return;
  c->gone = true;
  // Nothing from this socket may reach the server any more, including a Disconnected that a failed
  // write has already queued.
  c->socket->disconnect(this);
  c->socket->Close();
  c->socket->deleteLater();
  QMetaObject::invokeMethod(
      this,
      [this] {
        std::erase_if(clients_, [](const std::unique_ptr<Client>& x) { return x->gone; });
      },
      Qt::QueuedConnection);
  emit clientGone();
}

bool LinkServer::SetValue(const QString& item, const QString& value) {
  auto it = items_.find(item);
  if (it == items_.end()) return false;
  if (*it == value) return true;
  *it = value;
  const QByteArray line = link::Format(link::kValue, item, value);
  for (auto& c : clients_)
    if (c->links.contains(item)) Send(c.get(), line);
  return true;
}

QString LinkServer::Value(const QString& item) const { return items_.value(item); }

bool LinkServer::Flush(int timeoutMs) {
  // The clients share one deadline: if the first takes 700 of 1000 ms, 300 remain for the others.
  // Once it has passed, the wait is 0 ms, which still gives each remaining client one try.
  QDeadlineTimer deadline(timeoutMs);
  bool done = true;
  for (size_t i = 0; i < clients_.size(); ++i) {
    Client* c = clients_[i].get();
    if (!c->gone && c->socket->BytesToWrite() > 0)
      c->socket->WaitForBytesWritten(int(std::max<qint64>(0, deadline.remainingTime())));
    // A socket that failed during the wait has had its output cleared, so it does not count as
    // pending.
    if (!c->gone && c->socket->BytesToWrite() > 0) done = false;
  }
  return done;
}

int LinkServer::ClientCount() const {
  // Dropped clients stay in the list until the event loop runs, so its size alone could be too
  // high.
  return int(std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return !c->gone; }));
}

int LinkServer::LinkCount(const QString& item) const {
  return int(std::count_if(clients_.begin(), clients_.end(),
                           [&](const auto& c) { return !c->gone && c->links.contains(item); }));
}

}  // namespace vp::platform
