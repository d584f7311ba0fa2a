#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace vp::platform {

// A client of a LinkServer: links to items and reports their values as they arrive.
class LinkClient : public QObject {
  Q_OBJECT

 public:
  explicit LinkClient(QObject* parent = nullptr);
  ~LinkClient() override;

  // Connects (asynchronously) to the server of that name in the runtime folder; the name must
  // pass link::IsValidName. Emits connected() once the server has greeted with the expected
  // application and topic, connectFailed() when no such server answers, when another answers,
  // or when the server has not greeted within the greeting deadline.
  void ConnectToServer(const QString& serverName, const QString& application, const QString& topic);
  bool IsConnected() const;
  // How long a server that took the connection may take to greet (5 s unless told otherwise).
  void SetGreetingDeadline(int milliseconds);
  // Why the last connection failed, for the caller's report.
  QString FailureReason() const;
  void Disconnect();

  // Asks for the item's current value and every later change. Links asked for before the
  // connection is made are sent once it is.
  void Link(const QString& item);
  void Unlink(const QString& item);

 signals:
  void connected();
  void connectFailed();
  // The value of a linked item: first its current value, then each change in order.
  void valueChanged(const QString& item, const QString& value);
  // The server has no item of that name.
  void itemMissing(const QString& item);
  // An established link went away (the server ended or dropped us).
  void disconnected();

 private:
  void OnReadyRead();
  void OnGone();
  void Fail(const QString& reason);
  void Send(const QByteArray& line);

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::platform
