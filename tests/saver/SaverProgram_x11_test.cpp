// The program as screen-saver hosts run it: a copy of it beside a stand-in main program that
// records how it was started, on an X server of the test's own.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

#include "PrivateXServer.h"
#include "Sandbox.h"
#include "Waits.h"
#include "platform/Events.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using vp::test::PrivateXServer;

// Records each start as "[arg][arg]"; started as an embedded player it waits for SIGTERM
// (noted in player.log) or ends with status 3 on SIGUSR1.
constexpr char kFakeMainProgram[] = R"(#!/bin/sh
here=$(dirname "$0")
line=""
for a in "$@"; do line="$line[$a]"; done
echo "$line" >> "$here/started.txt"
if [ "$1" = "/S" ] && [ "$2" = "/t" ]; then
  trap 'echo TERM >> "$here/player.log"; exit 0' TERM
  trap 'exit 3' USR1
  echo $$ > "$here/player.pid"
  # Short naps: a signal is handled within one, and none outlives the player (a long nap in the
  # background could miss a kill sent before it began, and hold the test's output open).
  while :; do sleep 0.1; done
fi
)";

// Waits return as soon as their condition holds, so this full time is spent only when something
// goes wrong.
constexpr int kDeadlineMs = 15000;

// Each test has its own folder with the stub, the script in the main program's place and the
// records it writes, so counts of starts begin at zero. The X server is shared by all tests of the
// suite; a window left on it would be seen by the next one, which is why tests destroy the host
// and player windows they create.
class SaverProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new PrivateXServer; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // Skipping in set-up keeps the test body from running, where the window methods would be given
    // a null connection.
    if (!server->Running()) GTEST_SKIP() << "Xvfb could not be started";
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(vp::test::BinDir() + "/vuemont-plexa", Path("vuemont-plexa")));
    QFile fake(Path("VmPlexa"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write(kFakeMainProgram);
    // Closing writes out the buffered script and frees it for execution, since Linux refuses to
    // run a file that is still open for writing.
    fake.close();
    for (const char* name : {"vuemont-plexa", "VmPlexa"}) {
      // A file newly written through QFile is not executable, so the right to run is added here.
      QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }

  // A stand-in player left behind ends with its stub (the stub makes it receive SIGTERM then).
  void TearDown() override {
    for (auto& p : stubs) {
      if (p->state() != QProcess::NotRunning) {
        // SIGKILL also ends a stub that no longer reacts to SIGTERM. Waiting for it keeps the
        // temporary folder in place until the process is gone.
        p->kill();
        p->waitForFinished(kDeadlineMs);
      }
    }
  }

  QString Path(const QString& name) const { return folder.path() + "/" + name; }
  QString Read(const QString& name) const { return QString::fromUtf8(vp::test::Sandbox::Read(Path(name))); }
  // One entry for each recorded line, without the empty piece after the last line feed. A start
  // without arguments would write an empty line and would not be counted.
  QStringList Started() const { return Read("started.txt").split('\n', Qt::SkipEmptyParts); }

  // Starts the stub and returns while it is still running. The reference stays valid when further
  // stubs are added, because the vector moves the pointers and not the processes.
  QProcess& Stub(const QStringList& arguments, const QString& hostWindow = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server->DisplayName());
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The tests may themselves have been started with this variable set, so it is removed before a
    // test's own value goes in.
    env.remove("XSCREENSAVER_WINDOW");
    if (!hostWindow.isEmpty()) env.insert("XSCREENSAVER_WINDOW", hostWindow);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(Path("vuemont-plexa"), arguments);
    EXPECT_TRUE(p->waitForStarted(kDeadlineMs));
    stubs.push_back(std::move(p));
    return *stubs.back();
  }

  // Runs the stub to its end; returns its exit status (-1 when it did not end normally).
  int RunStub(const QStringList& arguments, const QString& hostWindow = {}) {
    QProcess& p = Stub(arguments, hostWindow);
    // A stub that hangs or crashes gives -1, which equals none of the expected statuses; one that
    // still runs is ended by tear-down.
    if (!p.waitForFinished(kDeadlineMs) || p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
  }

  // The main program is started detached and may write its record after the stub has ended.
  ::testing::AssertionResult WaitForStarts(int count) {
    // More starts than asked for also end the wait, so callers compare the list itself afterwards
    // to catch an extra one.
    return vp::test::WaitFor(std::to_string(count) + " start(s) of the main program", kDeadlineMs / 1000.0,
                             [&] { return Started().size() >= count; });
  }

  // Proves that a run started nothing: a configure run afterwards must be the only start seen.
  void ExpectNothingStartedBefore() {
    // Must come before a test has caused a start of its own, as the list has to hold exactly one
    // entry. A failed ASSERT here leaves this helper but not the calling test.
    ASSERT_EQ(RunStub({"/c"}), 0);
    ASSERT_TRUE(WaitForStarts(1));
    EXPECT_EQ(Started(), QStringList{"[/C]"});
  }

  static ::testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& done) {
    return vp::test::WaitFor(what, kDeadlineMs / 1000.0, done);
  }

  // A process killed by a signal counts as crashed in QProcess, so after SIGTERM this is true only
  // if the stub handled the signal and ended by itself.
  static bool Ended(QProcess& p) { return p.waitForFinished(kDeadlineMs) && p.exitStatus() == QProcess::NormalExit; }

  static QString Hex(unsigned long window) { return "0x" + QString::number(window, 16); }

  // Static because the suite's set-up runs before a fixture object exists.
  static PrivateXServer* server;
  QTemporaryDir folder;
  std::vector<std::unique_ptr<QProcess>> stubs;
};

PrivateXServer* SaverProgramTest::server = nullptr;

}  // namespace

TEST_F(SaverProgramTest, ConfigureAndShowStartTheMainProgramWithExactlyTheirCommand) {
  const struct {
    QStringList arguments;
    const char* started;
  } cases[] = {
      {{}, "[/C]"},
      {{"/c:1234"}, "[/C]"},
      {{"/s"}, "[/S]"},
      {{"/S", "/t"}, "[/S]"},
  };
  int count = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(RunStub(c.arguments), 0) << c.arguments.join(' ').toStdString();
    // The record file lasts for the whole test, so the expected count rises by one with each row
    // and the last entry belongs to the current row.
    ASSERT_TRUE(WaitForStarts(++count));
    EXPECT_EQ(Started().last(), c.started) << c.arguments.join(' ').toStdString();
  }
}

TEST_F(SaverProgramTest, ShowEndsTheDisplaysBlankSoTheShowIsSeen) {
  // xss-lock starts the show at the moment the server blanks the screen.
  server->BlankScreen();
  // Without this check the later one would also pass on a server that had never blanked.
  ASSERT_TRUE(server->ScreenBlanked());
  EXPECT_EQ(RunStub({"/S"}), 0);
  EXPECT_FALSE(server->ScreenBlanked());
  ASSERT_TRUE(WaitForStarts(1));
  EXPECT_EQ(Started(), QStringList{"[/S]"});
}

TEST_F(SaverProgramTest, ShowWhileThePlayerWindowExistsStartsNothing) {
  // The title is the caption the stub looks for, so this plain window passes for a running player.
  const auto player = server->CreateWindow({100, 100}, "vuemont running");
  server->BlankScreen();
  EXPECT_EQ(RunStub({"/S"}), 0);
  EXPECT_TRUE(server->ScreenBlanked()) << "a run that does nothing leaves the display alone";
  ExpectNothingStartedBefore();
  // The server outlives this test, and a window with this title would stop the shows of later
  // tests.
  server->DestroyWindow(player);
}

TEST_F(SaverProgramTest, UnknownCommandEndsAtOnceWithoutWindowOrStart) {
  EXPECT_EQ(RunStub({"/x"}), 2);
  ExpectNothingStartedBefore();
}

TEST_F(SaverProgramTest, PreviewLivesInTheHostWindowUntilItIsDestroyed) {
  const auto host = server->CreateWindow({200, 150});
  QProcess& stub = Stub({"/p", QString::number(host)});
  // The stub puts its label into a window of another connection, which shows up here as the host's
  // first child.
  ASSERT_TRUE(WaitFor("the label becoming the host's child", [&] { return server->Children(host).size() == 1; }));
  const auto label = server->Children(host).first();
  EXPECT_TRUE(WaitFor("the label filling the host", [&] { return server->Size(label) == QSize(200, 150); }));
  EXPECT_EQ(stub.state(), QProcess::Running);
  // The server destroys the label together with its host, and the stub has to notice this and end
  // normally.
  server->DestroyWindow(host);
  ASSERT_TRUE(Ended(stub));
  EXPECT_EQ(stub.exitCode(), 0);
}

TEST_F(SaverProgramTest, XScreenSaverPreviewWindowEndsOnSigterm) {
  const auto host = server->CreateWindow({160, 120});
  // The variable holds a different id, one above the host's, so a label in the host proves that
  // the option was followed.
  QProcess& stub = Stub({"--window-id", Hex(host)}, Hex(host + 1));
  ASSERT_TRUE(WaitFor("the label becoming the host's child", [&] { return server->Children(host).size() == 1; }));
  ::kill(pid_t(stub.processId()), SIGTERM);
  ASSERT_TRUE(Ended(stub));
  EXPECT_EQ(stub.exitCode(), 0);
  // The host keeps its window, without our label in it.
  EXPECT_TRUE(WaitFor("the label leaving the host", [&] { return server->Children(host).isEmpty(); }));
  server->DestroyWindow(host);
}

TEST_F(SaverProgramTest, PasswordDialogShowsUnderTheProgramsTitleAndEndsItWhenClosed) {
  QProcess& stub = Stub({"/a", "0"});
  // The dialog's window: its class names the program by its application title.
  const auto windowClass = [&](const QString& title) {
    // Looks through the root's children for a window with this UTF-8 title and returns its class,
    // or an empty text. No window manager runs on this server, so top-level windows stay direct
    // children of the root and are not wrapped in frames.
    Display* d = server->Connection();
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    QString found;
    for (auto w : server->Children(DefaultRootWindow(d))) {
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* data = nullptr;
      // The length of 256 counts units of four bytes, so up to 1024 bytes of title are read. A
      // window without the property leaves data null and is passed over.
      if (XGetWindowProperty(d, w, name, 0, 256, False, utf8, &type, &format, &count, &after, &data) != Success ||
          !data)
        continue;
      XClassHint hint{};
      // The class is fetched for a matching title only; its two strings are then the caller's and
      // are freed separately.
      if (QString::fromUtf8(reinterpret_cast<char*>(data), int(count)) == title && XGetClassHint(d, w, &hint)) {
        found = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
      XFree(data);
    }
    return found;
  };
  ASSERT_TRUE(WaitFor("the password dialog's window", [&] { return !windowClass("Change  Password").isEmpty(); }));
  EXPECT_EQ(windowClass("Change  Password"), "scrnsave:Vuemont 5.2");
  ::kill(pid_t(stub.processId()), SIGTERM);
  ASSERT_TRUE(Ended(stub));
  EXPECT_EQ(stub.exitCode(), 0);
}

TEST_F(SaverProgramTest, PasswordDialogEndsOnSigtermWhileItsMessageIsOpen) {
  QProcess& stub = Stub({"/a", "0"});
  ASSERT_TRUE(WaitFor("the password dialog", [&] { return server->FindTitled("Change  Password") != 0; }));
  // A password one character too long, typed twice and confirmed with Enter: the length message.
  const QStringList focus{"search", "--name", "^Change  Password$", "windowfocus", "--sync"};
  // The limit is 25 characters, so 26 are the fewest that bring up the message.
  const QString tooLong(26, 'a');
  // The window may be found before the tool can find and focus it by its name.
  ASSERT_TRUE(WaitFor("the password dialog taking the focus", [&] { return server->RunXdotool(focus); }));
  // Each run finds and focuses the dialog again before its keys, since keys go to the focused
  // window. Tab moves on to the second entry, and Return presses OK.
  for (const QStringList& keys : {QStringList{"type", "--delay", "5", tooLong}, QStringList{"key", "Tab"},
                                  QStringList{"type", "--delay", "5", tooLong}, QStringList{"key", "Return"}})
    ASSERT_TRUE(server->RunXdotool(focus + keys));
  // The message's title has one blank where the dialog's caption has two, so the dialog itself
  // cannot satisfy this wait.
  ASSERT_TRUE(WaitFor("the message that the password is too long",
                      [&] { return server->FindTitled("Change Password") != 0; }));
  ::kill(pid_t(stub.processId()), SIGTERM);
  // The signal arrives while the message is open over the dialog, so the stub has to get out of
  // both to end.
  ASSERT_TRUE(Ended(stub)) << "the message held the program";
  EXPECT_EQ(stub.exitCode(), 0);
}

// No window manager hands the focus over, and the pointer is elsewhere: the dialog takes the keys
// itself, and Esc cancels it as its Cancel button does.
TEST_F(SaverProgramTest, PasswordDialogTakesTheKeysItselfAndEscCancelsIt) {
  ASSERT_TRUE(server->RunXdotool({"mousemove", "0", "0"}));
  QProcess& stub = Stub({"/a", "0"});
  ASSERT_TRUE(WaitFor("the password dialog", [&] { return server->FindTitled("Change  Password") != 0; }));
  // Pressed again until it lands: the window may be found before it has taken the focus.
  EXPECT_TRUE(WaitFor("Esc ending the dialog and its program", [&] {
    server->RunXdotool({"key", "Escape"});
    return stub.waitForFinished(100);
  }));
  EXPECT_EQ(stub.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(stub.exitCode(), 0);
}

TEST_F(SaverProgramTest, RootPlaysTheShowInsideTheHostWindowUntilSigterm) {
  const auto host = server->CreateWindow({320, 240});
  QProcess& stub = Stub({"--root"}, Hex(host));
  // The script writes its process id after setting its signal traps, so from here on a signal
  // reaches a prepared player. The record of the start is written earlier and would not show that.
  ASSERT_TRUE(WaitFor("the player's start", [&] { return !Read("player.pid").isEmpty(); }));
  // The id is handed on in decimal although the host gave it in hexadecimal.
  EXPECT_EQ(Started(), QStringList{QString("[/S][/t][--embed-into=%1]").arg(host)});
  ::kill(pid_t(stub.processId()), SIGTERM);
  ASSERT_TRUE(Ended(stub));
  EXPECT_EQ(stub.exitCode(), 0);
  // Read without waiting, so the stub must not end before its player has handled the signal.
  EXPECT_EQ(Read("player.log"), "TERM\n") << "the player was told to end";
  server->DestroyWindow(host);
}

TEST_F(SaverProgramTest, RootEndsThePlayerWhenTheHostWindowGoes) {
  const auto host = server->CreateWindow({320, 240});
  // Uses the other accepted spelling: one dash and a decimal id.
  QProcess& stub = Stub({"-root"}, QString::number(host));
  ASSERT_TRUE(WaitFor("the player's start", [&] { return !Read("player.pid").isEmpty(); }));
  server->DestroyWindow(host);
  ASSERT_TRUE(Ended(stub));
  EXPECT_EQ(stub.exitCode(), 0);
  EXPECT_EQ(Read("player.log"), "TERM\n");
}

TEST_F(SaverProgramTest, RootEndsWithThePlayerAndItsStatus) {
  const auto host = server->CreateWindow({320, 240});
  QProcess& stub = Stub({"--root"}, Hex(host));
  ASSERT_TRUE(WaitFor("the player's start", [&] { return !Read("player.pid").isEmpty(); }));
  ::kill(Read("player.pid").trimmed().toInt(), SIGUSR1);
  ASSERT_TRUE(Ended(stub));
  // The script's trap for SIGUSR1 ends it with 3, and the stub has to pass that status on as its
  // own.
  EXPECT_EQ(stub.exitCode(), 3);
  server->DestroyWindow(host);
}

TEST_F(SaverProgramTest, RootWithoutTheHostsWindowIsRefused) {
  // With no host window given, Stub removes the variable from the environment, so the option
  // stands alone.
  EXPECT_EQ(RunStub({"--root"}), 2);
  ExpectNothingStartedBefore();
}
