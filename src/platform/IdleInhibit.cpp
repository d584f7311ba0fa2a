#include "IdleInhibit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtGlobal>

namespace vp::platform {
namespace {

struct InhibitState {
  bool wanted = false;    // the program keeps the screen saver off
  bool pending = false;   // an Inhibit call is on its way
  bool held = false;      // the desktop gave a cookie
  uint cookie = 0;
};

InhibitState gState;

bool SessionBusAvailable() {
  // Only a bus the session names: libdbus would otherwise try to start one of its own.
  return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && QDBusConnection::sessionBus().isConnected();
}

QDBusMessage Call(const QString& method) {
  QDBusMessage m = QDBusMessage::createMethodCall(kIdleService, kIdlePath, kIdleInterface, method);
  m.setAutoStartService(false);
  return m;
}

void SendUnInhibit(uint cookie) {
  QDBusMessage m = Call(QStringLiteral("UnInhibit"));
  m << cookie;
  QDBusConnection::sessionBus().send(m);
}

void OnInhibitReply(QDBusPendingCallWatcher* watcher) {
  QDBusPendingReply<uint> reply = *watcher;
  watcher->deleteLater();
  gState.pending = false;
  if (reply.isError()) return;  // no such service, or it refused: nothing is held
  if (gState.wanted) {
    gState.held = true;
    gState.cookie = reply.value();
  } else {
    SendUnInhibit(reply.value());  // switched on again while the call was on its way
  }
}

void AskInhibit() {
  QDBusMessage m = Call(QStringLiteral("Inhibit"));
  m << QStringLiteral("Vuemont Plexa") << QStringLiteral("A slide show or its configuration is open");
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m, 5000));
  gState.pending = true;
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &OnInhibitReply);
}

}  // namespace

void SetIdleInhibited(bool inhibited) {
  if (gState.wanted == inhibited) return;
  gState.wanted = inhibited;
  if (!SessionBusAvailable()) return;
  if (inhibited) {
    if (!gState.pending && !gState.held) AskInhibit();
  } else if (gState.held) {
    gState.held = false;
    SendUnInhibit(gState.cookie);
  }
}

bool IdleInhibited() { return gState.wanted; }

}  // namespace vp::platform
