// The desktop's idle inhibit follows the screen-saver switch, against a private session bus with
// a small service that records what it is asked.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>

#include "Waits.h"
#include "platform/Events.h"
#include "platform/IdleInhibit.h"
#include "platform/ScreenSaverSwitch.h"

namespace {

// Plays the desktop's service. The class info sets the interface name its slots are exported
// under; without it Qt would make one up from the class name, and calls to the real interface
// would not find them.
class Recorder : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  std::vector<QString> calls;
  // Raised before use, so the first cookie is 42. Seeing 42 in the release proves that the reply's
  // value was kept, not a default 0.
  uint next = 41;

 public slots:
  uint Inhibit(const QString& application, const QString&) {
    calls.push_back("Inhibit " + application);
    return ++next;
  }
  void UnInhibit(uint cookie) { calls.push_back("UnInhibit " + QString::number(cookie)); }
};

// A private session bus for the whole test program, named to the code under test by the
// variable it reads.
class PrivateBus {
 public:
  PrivateBus() {
    // Without forking the daemon stays a child that kill() reaches. It prints its address on
    // standard output, which is read below; if that fails, the address stays empty and the tests
    // check for it.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }
  ~PrivateBus() {
    daemon_.kill();
    daemon_.waitForFinished(2000);
  }
  QString Address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

// Started on first use and shared by the tests. That first use must come before the saver switch,
// because it also sets the bus variable.
PrivateBus& Bus() {
  static PrivateBus bus;
  return bus;
}

struct Service {
  Recorder recorder;
  QDBusConnection connection;
  explicit Service(const QString& name) : connection(QDBusConnection::connectToBus(Bus().Address(), name)) {
    // The object goes first, so whoever sees the service name finds something behind it.
    connection.registerObject(vp::platform::kIdlePath, &recorder, QDBusConnection::ExportAllSlots);
    connection.registerService(vp::platform::kIdleService);
  }
  ~Service() {
    // The name must be free again for the next Service, and for the test that needs it to have no
    // owner.
    connection.unregisterService(vp::platform::kIdleService);
    QDBusConnection::disconnectFromBus(connection.name());
  }
  ::testing::AssertionResult WaitForCalls(size_t n) {
    return vp::test::WaitFor(std::to_string(n) + " call(s) reaching the desktop's service", 5,
                             [&] { return recorder.calls.size() >= n; });
  }
};

}  // namespace

TEST(IdleInhibit, TakenWhileTheSaverIsOffAndReleasedWithItsCookie) {
  ASSERT_FALSE(Bus().Address().isEmpty()) << "no private dbus-daemon";
  Service service("recorder1");
  vp::platform::SetSaverActive(false);
  vp::platform::SetSaverActive(false);  // already off: asked once
  ASSERT_TRUE(service.WaitForCalls(1)) << "Inhibit never reached the desktop";
  // The recorder has the call, but the reply with the cookie may still be waiting to be read; this
  // lets it in before the switch back.
  vp::platform::DoEvents();
  vp::platform::SetSaverActive(true);
  ASSERT_TRUE(service.WaitForCalls(2)) << "the inhibit was never released";
  EXPECT_EQ(service.recorder.calls, (std::vector<QString>{"Inhibit Vuemont Plexa", "UnInhibit 42"}));
  EXPECT_FALSE(vp::platform::IdleInhibited());
}

TEST(IdleInhibit, ASwitchBackBeforeTheDesktopAnswersStillReleasesIt) {
  Service service("recorder2");
  vp::platform::SetSaverActive(false);
  // No events run between the two switches, so the cookie is still unknown here and the release
  // can only follow once the reply arrives.
  vp::platform::SetSaverActive(true);  // the reply is still on its way
  ASSERT_TRUE(service.WaitForCalls(2)) << "an inhibit answered after the switch back was kept";
  EXPECT_EQ(service.recorder.calls[0], "Inhibit Vuemont Plexa");
  EXPECT_TRUE(service.recorder.calls[1].startsWith("UnInhibit "));
}

TEST(IdleInhibit, NoServiceOrNoBusChangesNothingAndNeverWaits) {
  ASSERT_FALSE(Bus().Address().isEmpty());
  vp::platform::SetSaverActive(false);  // nobody owns the name: the call fails quietly
  // Time for the failed call's answer to come in before the switch back.
  vp::platform::SleepInEventLoop(50);
  vp::platform::SetSaverActive(true);
  Service late("recorder3");
  vp::platform::SleepInEventLoop(100);
  EXPECT_TRUE(late.recorder.calls.empty()) << "nothing was held, so nothing may be released";

  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  vp::platform::SetSaverActive(false);
  vp::platform::SleepInEventLoop(100);
  vp::platform::SetSaverActive(true);
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  // The late service still owns its name on the private bus, so a call that got there despite the
  // unset variable would be recorded.
  EXPECT_TRUE(late.recorder.calls.empty()) << "without a session bus nothing may be asked";
}

#include "IdleInhibit_test.moc"
