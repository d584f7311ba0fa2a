#pragma once
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace vp::platform {

class LocalListener;

// The local link server that stands in for the old data-exchange server: it publishes named
// text items of one application and topic on a Unix-domain socket in the per-user runtime
// folder. A client that links to an item gets its current value at once and then every
// change, in the order the changes were made (across items too). As with the old hot links,
// setting an item to the value it already holds is no change; callers that want a repeated
// value seen set the empty text first. A client that stops reading is dropped once what waits
// for it passes a bound, so that it cannot make the server hold its replies without end.
//
// The socket is named after application and topic ("VmPlexa.VmPlexa.link"); when a live server
// of another run holds that name, the server takes a name of its own with the process id in it.
// The client learns the name and the folder from ClientArguments(), which the player passes on
// to the sound program it starts: a runtime folder of the player's own making (when the shared
// one is taken) is one the sound program could not find for itself.
class LinkServer : public QObject {
  Q_OBJECT

 public:
  LinkServer(const QString& application, const QString& topic, QObject* parent = nullptr);
  // Writes what is still pending (bounded wait), closes every link and removes the socket.
  ~LinkServer() override;

  // Items must be added before clients link to them; a name must pass link::IsValidName.
  void AddItem(const QString& item, const QString& value = {});
  // Starts listening; false when no socket could be made (the caller then runs without links),
  // and StartError() then tells why.
  bool Start();
  QString StartError() const { return startError_; }
  bool IsListening() const;
  // The socket's file name in the runtime folder and its full path (empty before Start).
  QString ServerName() const;
  QString SocketPath() const;
  // Arguments that tell a started client which server to link to, and in which runtime folder:
  // {"--link", ServerName(), "--runtime-folder", the folder}.
  QStringList ClientArguments() const;

  // Sets an item and sends the change to every client linked to it; false for an unknown item.
  bool SetValue(const QString& item, const QString& value);
  QString Value(const QString& item) const;

  // Waits (at most timeoutMs, without the event loop) until everything sent so far has been
  // handed to the operating system, so that it reaches the clients even if this process
  // ends right after. True when nothing is left pending.
  bool Flush(int timeoutMs = 1000);

  int ClientCount() const;
  int LinkCount(const QString& item) const;

 signals:
  void clientLinked(const QString& item);
  void clientGone();

 private:
  struct Client;
  bool ListenAs(const QString& name);
  void Accept();
  void Read(Client* client);
  void Drop(Client* client);
  void Send(Client* client, const QByteArray& line);

  QString application_, topic_;
  QMap<QString, QString> items_;
  std::unique_ptr<LocalListener> server_;
  std::vector<std::unique_ptr<Client>> clients_;
  QString serverName_;
  QString startError_;
};

}  // namespace vp::platform
