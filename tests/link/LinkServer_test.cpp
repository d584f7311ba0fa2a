/*
 * Runs link servers and clients against each other over real local sockets and checks which values
 * arrive, in which order, and who is refused or dropped. A test typically starts a server with two
 * items, attaches Listeners that record what their client signals, waits until the server counts
 * the links, then sets values and compares the record. That record begins with the value each item
 * held when it was linked, so changes start at the third entry. Servers share one runtime folder
 * and ask for the same name, so a test that expects the plain name needs it to be free. The last
 * tests cover the line format itself and the permissions of the folder.
 */
#include <QFile>
#include <QLocalSocket>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "Sandbox.h"
#include "Waits.h"
#include "platform/Events.h"
#include "platform/LinkClient.h"
#include "platform/LinkProtocol.h"
#include "platform/LinkServer.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"

using vp::platform::LinkClient;
using vp::platform::LinkServer;

namespace {

constexpr char kApp[] = "VmPlexa";
constexpr char kCommand[] = "sound_command_dde";
constexpr char kFile[] = "sound_filename_dde";
constexpr double kDeadline = 10;

using Change = std::pair<QString, QString>;  // item, value
using Changes = std::vector<Change>;

// The server is returned before Start, with both items already added, so a client finds them as
// soon as it can connect. Both items hold the empty text until a value is set.
std::unique_ptr<LinkServer> PlayerServer() {
  auto server = std::make_unique<LinkServer>(kApp, kApp);
  server->AddItem(kCommand);
  server->AddItem(kFile);
  return server;
}

// A client that records every value it receives.
struct Listener {
  LinkClient client;
  Changes seen;
  bool connected = false, failed = false, gone = false;
  QStringList missing;

  explicit Listener(const LinkServer& server, const QString& topic = kApp) : Listener(server.ServerName(), topic) {}
  Listener(const QString& serverName, const QString& topic) {
    // The handlers are attached before ConnectToServer at the end, so a signal sent during that
    // call is recorded too. They capture this, so a Listener has to stay where it was built; a
    // test that needs several keeps them behind unique_ptr.
    QObject::connect(&client, &LinkClient::valueChanged, [this](const QString& i, const QString& v) { seen.push_back({i, v}); });
    QObject::connect(&client, &LinkClient::connected, [this] { connected = true; });
    QObject::connect(&client, &LinkClient::connectFailed, [this] { failed = true; });
    QObject::connect(&client, &LinkClient::disconnected, [this] { gone = true; });
    QObject::connect(&client, &LinkClient::itemMissing, [this](const QString& i) { missing << i; });
    // The links are asked for in this order, and the tests rely on it: seen[0] is the command and
    // seen[1] the file name.
    client.Link(kCommand);
    client.Link(kFile);
    client.ConnectToServer(serverName, kApp, topic);
  }
  ::testing::AssertionResult WaitLinked(const LinkServer& server, int clients = 1) {
    // Counts links on the server, from all its clients together, so the number to pass is the
    // total and not this listener's share. Without this wait, a value set early could arrive as
    // the current value instead of as a change, and the expected sequence would shift.
    return vp::test::WaitFor(std::to_string(clients) + " client(s) linked to both items", kDeadline, [&] {
      return server.LinkCount(kCommand) >= clients && server.LinkCount(kFile) >= clients;
    });
  }
  ::testing::AssertionResult WaitFor(size_t count) {
    // The count runs from the start of the record, first two values included: one change after
    // linking means waiting for 3. More entries than asked for also end the wait, so the tests
    // compare the contents afterwards.
    return vp::test::WaitFor(std::to_string(count) + " changes reaching the client", kDeadline,
                             [&] { return seen.size() >= count; });
  }
};

// What the player sets on its items, as (item, value) in the order it sets them.
void Send(LinkServer& server, const Changes& changes) {
  // SetValue is true for a known item even when the value stays the same, and false for an unknown
  // one. A failed ASSERT here leaves only this function; the calling test goes on.
  for (const auto& [item, value] : changes) ASSERT_TRUE(server.SetValue(item, value));
}

// One custom slide with audio: the command and file name, each after the empty text.
Changes CustomSlide(const QString& loop, const QString& path) {
  // The empty text between two equal values turns the second into a change again. Without it,
  // "CLP1" after "CLP1" would reach no client.
  return {{kCommand, ""}, {kCommand, loop}, {kFile, ""}, {kFile, path}};
}

}  // namespace

TEST(LinkServer, ClientGetsTheCurrentValuesThenEveryChangeInOrder) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  EXPECT_EQ(server->ServerName(), "VmPlexa.VmPlexa.link");
  server->SetValue(kCommand, "CLI3");  // set before anyone links

  Listener l(*server);
  ASSERT_TRUE(l.WaitLinked(*server));
  ASSERT_TRUE(l.WaitFor(2));
  EXPECT_EQ(l.seen, (Changes{{kCommand, "CLI3"}, {kFile, ""}}));

  // Two slides with the same sound and loop flag: both still arrive, each after an empty value.
  Changes twoSlides = CustomSlide("CLP1", "/shows/bell.wav");
  for (const Change& x : CustomSlide("CLP1", "/shows/bell.wav")) twoSlides.push_back(x);
  twoSlides.push_back({kCommand, "END"});
  Send(*server, twoSlides);
  // The first empty file name is no change: the item held the empty text already.
  const Changes expected{{kCommand, ""},  {kCommand, "CLP1"}, {kFile, "/shows/bell.wav"},
                         {kCommand, ""},  {kCommand, "CLP1"}, {kFile, ""},
                         {kFile, "/shows/bell.wav"}, {kCommand, "END"}};
  // Nine values were set, four for each slide and the end, and eight of them are changes. With the
  // two values from linking, the record has to reach 10 entries.
  ASSERT_TRUE(l.WaitFor(2 + expected.size()));
  EXPECT_EQ(Changes(l.seen.begin() + 2, l.seen.end()), expected);
}

TEST(LinkServer, SettingTheValueAnItemHoldsIsNoChange) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  Listener l(*server);
  ASSERT_TRUE(l.WaitLinked(*server));
  // A random show without sound files: the start command, a repeat of it, and the end.
  Send(*server, {{kCommand, "CLI2"}, {kCommand, "CLI2"}, {kCommand, "END"}});
  // Two first values, one "CLI2" and "END" make four. If the repeat were sent as well, the fourth
  // entry would be "CLI2" and the comparison would fail.
  ASSERT_TRUE(l.WaitFor(4));
  EXPECT_EQ(l.seen, (Changes{{kCommand, ""}, {kFile, ""}, {kCommand, "CLI2"}, {kCommand, "END"}}));
  EXPECT_FALSE(server->SetValue("no_such_item", "x"));
}

TEST(LinkServer, EveryClientGetsTheWholeSequenceAndOneLeavingDisturbsNoOne) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  std::vector<std::unique_ptr<Listener>> clients;
  for (int i = 0; i < 3; ++i) clients.push_back(std::make_unique<Listener>(*server));
  // Asked through the first client, but the count of 3 covers all of them, so none is still
  // linking when the slide is sent.
  ASSERT_TRUE(clients[0]->WaitLinked(*server, 3));

  Send(*server, CustomSlide("CLP0", "/a.mid"));
  // Four entries, not six: both items were still empty, so the two empty texts of this first slide
  // are no changes.
  ASSERT_TRUE(clients[1]->WaitFor(4));
  clients[1].reset();  // goes away in the middle of the show
  // The server has to notice the loss first, so that the next slide is sent with only two clients
  // left.
  ASSERT_TRUE(vp::test::WaitFor("the server dropping the client that went", kDeadline, [&] { return server->ClientCount() == 2; }));

  Send(*server, CustomSlide("CLP1", "Sound Off"));
  // Two first values, two changes from the first slide and four from the second, whose empty texts
  // do count because both items hold something by then.
  const Changes all{{kCommand, ""}, {kFile, ""},          {kCommand, "CLP0"}, {kFile, "/a.mid"},
                    {kCommand, ""}, {kCommand, "CLP1"}, {kFile, ""},        {kFile, "Sound Off"}};
  for (const int i : {0, 2}) {
    ASSERT_TRUE(clients[i]->WaitFor(all.size()));
    EXPECT_EQ(clients[i]->seen, all) << "client " << i;
  }
}

TEST(LinkServer, ValuesKeepLineBreaksAndBackslashes) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  Listener l(*server);
  ASSERT_TRUE(l.WaitLinked(*server));
  // Holds a real line feed and carriage return, and also a backslash followed by the letter n,
  // which must not come back as a line feed.
  const QString odd = "C:\\shows\\a\nb\r\\n c ä";
  server->SetValue(kFile, odd);
  server->SetValue(kFile, "after");
  ASSERT_TRUE(l.WaitFor(4));
  EXPECT_EQ(l.seen[2], Change(kFile, odd));
  // The value after the odd one shows that its line breaks did not put the reader out of step.
  EXPECT_EQ(l.seen[3], Change(kFile, "after"));
}

TEST(LinkServer, FlushedValuesReachTheClientAfterTheServerIsGone) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  Listener l(*server);
  ASSERT_TRUE(l.WaitLinked(*server));
  server->SetValue(kCommand, "END");
  EXPECT_TRUE(server->Flush(2000));
  // Taken while the server still exists, to check afterwards that its end removed the socket file.
  const QString path = server->SocketPath();
  server.reset();  // the player ends at once
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_TRUE(vp::test::WaitFor("the client noticing the server's end", kDeadline, [&] { return l.gone; }));
  // The value was flushed before the connection ended, so it has to be the last entry once the
  // client has seen the end.
  EXPECT_EQ(l.seen.back(), Change(kCommand, "END"));
}

TEST(LinkServer, SocketIsForItsOwnerOnly) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  EXPECT_EQ(server->SocketPath(), vp::platform::RuntimeFolder() + "VmPlexa.VmPlexa.link");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(server->SocketPath()).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The mask 077 keeps the rights of group and others: mode 0700 gives 0, while 0660 would give
  // 060 and fail.
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(st.st_uid, ::getuid());
}

TEST(LinkServer, StaleSocketIsReplacedButOtherFilesAreLeftAlone) {
  const QString path = vp::platform::RuntimeFolder() + "VmPlexa.VmPlexa.link";
  {  // a socket left behind by a player that was killed
    // Binding creates the socket file, and closing the descriptor does not remove it, which leaves
    // the same remains as a killed process.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // The extra byte copies the terminating zero of the path.
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()) + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  }
  {
    auto server = PlayerServer();
    // This server takes over the stale path and removes its socket at the end of the block, so the
    // plain file below can be created at the same path.
    ASSERT_TRUE(server->Start());
    EXPECT_EQ(server->ServerName(), "VmPlexa.VmPlexa.link");
  }
  {  // not a socket: never removed, the server takes its own name
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  EXPECT_NE(server->ServerName(), "VmPlexa.VmPlexa.link");
  EXPECT_EQ(vp::test::Sandbox::Read(path), "keep me");
  // The server must also be reachable under the other name, not merely have started.
  Listener l(*server);
  EXPECT_TRUE(l.WaitLinked(*server));
  // The server leaves this file alone, so the test has to remove it or later servers could not get
  // the usual name.
  QFile::remove(path);
}

TEST(LinkServer, SecondPlayerRunGetsALinkOfItsOwn) {
  auto first = PlayerServer();
  auto second = PlayerServer();
  ASSERT_TRUE(first->Start());
  ASSERT_TRUE(second->Start());
  ASSERT_NE(first->ServerName(), second->ServerName());
  EXPECT_EQ(second->ClientArguments(),
            QStringList({"--link", second->ServerName(), "--runtime-folder", vp::platform::RuntimeFolder()}));
  first->SetValue(kCommand, "CLI1");
  second->SetValue(kCommand, "CLI4");
  // Both values were set before linking, so each client gets its own server's command as its first
  // entry, and a mixed-up connection would show there.
  Listener a(*first), b(*second);
  ASSERT_TRUE(a.WaitFor(2));
  ASSERT_TRUE(b.WaitFor(2));
  EXPECT_EQ(a.seen[0], Change(kCommand, "CLI1"));
  EXPECT_EQ(b.seen[0], Change(kCommand, "CLI4"));
}

TEST(LinkClient, ReportsWhatIsNotThere) {
  Listener nobody("VmPlexa.VmPlexa.link", kApp);  // no server at all
  EXPECT_TRUE(vp::test::WaitFor("a failed connection without a server", kDeadline, [&] { return nobody.failed; }));
  EXPECT_FALSE(nobody.connected);

  Listener badName("../escape", kApp);  // names stay inside the runtime folder
  EXPECT_TRUE(vp::test::WaitFor("a failed connection to a name outside the folder", kDeadline, [&] { return badName.failed; }));

  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  // The server runs and its name is right, so only the topic can make this connection fail.
  Listener wrongTopic(*server, "OtherTopic");
  EXPECT_TRUE(vp::test::WaitFor("a failed connection to another topic", kDeadline, [&] { return wrongTopic.failed; }));
  EXPECT_TRUE(wrongTopic.seen.empty());

  Listener l(*server);
  l.client.Link("no_such_item");
  EXPECT_TRUE(vp::test::WaitFor("the report of a missing item", kDeadline, [&] { return !l.missing.isEmpty(); }));
  // The exact list also shows that the two items the server does have were not reported as
  // missing.
  EXPECT_EQ(l.missing, QStringList({"no_such_item"}));
}

TEST(LinkServer, PeerSendingGarbageIsDroppedWithoutHarmToOthers) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  Listener good(*server);
  ASSERT_TRUE(good.WaitLinked(*server));

  // A plain socket, since a LinkClient would not send malformed lines.
  QLocalSocket raw;
  raw.connectToServer(server->SocketPath());
  ASSERT_TRUE(raw.waitForConnected(5000));
  raw.write("\n\nLINK\nVALUE x y\nLINK " + QByteArray(16, 'z') + "\n");  // nonsense, ignored
  // Ten bytes over the limit and without a line end, so the server can never complete the line and
  // has to give up on the connection.
  raw.write(QByteArray(vp::platform::link::kMaxLineBytes + 10, 'x'));       // one endless line
  raw.flush();
  ASSERT_TRUE(vp::test::WaitFor("the server dropping the garbage peer", kDeadline,
                                [&] { return raw.state() == QLocalSocket::UnconnectedState; }));

  server->SetValue(kCommand, "CLI1");
  // The two first values and this change: the remaining client is still served after the other one
  // was dropped.
  ASSERT_TRUE(good.WaitFor(3));
  EXPECT_EQ(good.seen.back(), Change(kCommand, "CLI1"));
  EXPECT_EQ(server->ClientCount(), 1);
}

// A peer that asks and asks and never reads a reply (a link to an unknown item is answered
// each time) is dropped before its replies fill the server's memory; other clients go on.
TEST(LinkServer, APeerThatNeverReadsIsDroppedOnceItsRepliesPileUp) {
  auto server = PlayerServer();
  ASSERT_TRUE(server->Start());
  Listener good(*server);
  ASSERT_TRUE(good.WaitLinked(*server));

  // Without blocking, a full socket buffer makes send return -1. A blocking send could hold the
  // test inside the wait condition, past its deadline.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(server->SocketPath());
  // The path is copied without its terminating zero; the zeroed address supplies it.
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The peer must have been counted once, or the later count of 1 would also be true for a peer
  // that was never accepted.
  ASSERT_TRUE(vp::test::WaitFor("the server taking the peer", kDeadline, [&] { return server->ClientCount() == 2; }));
  // One ask is 219 bytes: 18 of text, 200 letters and the line end. Sixty-four make 14,016 bytes,
  // so one check of the condition below sends at most 897,024.
  const QByteArray asks = QByteArray("LINK no_such_item_" + QByteArray(200, 'q') + "\n").repeated(64);
  qint64 sent = 0;
  const bool dropped = vp::test::WaitFor("the server dropping the peer that never reads", kDeadline, [&] {
    for (int i = 0; i < 64; ++i) {
      // MSG_NOSIGNAL turns writing to a closed connection into an error. Otherwise SIGPIPE would
      // end the whole test program as soon as the server drops the peer.
      const ssize_t n = ::send(fd, asks.constData(), size_t(asks.size()), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += n;
    }
    return server->ClientCount() == 1;
  });
  ::close(fd);
  ASSERT_TRUE(dropped) << sent << " bytes of asks sent";

  server->SetValue(kCommand, "CLI1");
  ASSERT_TRUE(good.WaitFor(3));
  EXPECT_EQ(good.seen.back(), Change(kCommand, "CLI1"));
}

TEST(LinkProtocol, EscapesRoundTripAndLinesSplit) {
  using namespace vp::platform::link;
  // A file name that is not UTF-8 reaches the sound program as the same bytes.
  const QString notUtf8 = vp::platform::PathFromNative("/snd/caf\xE9\xFF.wav");
  for (const QString& v : {QString(), QString("plain"), QString("a\\nb"), QString("\n\r\\"), QString(" lead"), notUtf8}) {
    // Format ends the message with a line end, and Parse takes the line without it, so the last
    // byte is cut off.
    const auto m = Parse(Format(kValue, "item", v).chopped(1));
    ASSERT_TRUE(m.has_value());
    // Compared as native paths, because the bytes that reach the file system are what has to
    // survive.
    EXPECT_EQ(vp::platform::NativePath(m->value), vp::platform::NativePath(v));
    EXPECT_EQ(m->name, "item");
  }
  EXPECT_TRUE(Format(kValue, "item", notUtf8).contains("/snd/caf\xE9\xFF.wav"));
  EXPECT_FALSE(Parse("VALUE").has_value());
  EXPECT_FALSE(Parse("VALUE ").has_value());

  LineReader reader;
  QByteArray line;
  reader.Append("one\ntw");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "one");
  // "tw" has no line end yet, so the reader keeps it. The next piece completes it to "two", and
  // the carriage return before the line feed is dropped.
  EXPECT_FALSE(reader.Next(line));
  reader.Append("o\r\n");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "two");

  for (const char* name : {"sound_command_dde", "VmPlexa.VmPlexa.link", "a-b"}) EXPECT_TRUE(IsValidName(name)) << name;
  for (const char* name : {"", ".hidden", "a/b", "..", "a b", "a\nb"}) EXPECT_FALSE(IsValidName(name)) << name;
}

TEST(LinkServer, NoLinksInAFolderOthersCanReach) {
  const QString folder = vp::platform::RuntimeFolder();
  // Later tests use the same folder, so its rights are saved here and put back below.
  const auto privateMode = QFile::permissions(folder);
  QFile::setPermissions(folder, privateMode | QFile::ReadOther | QFile::ExeOther | QFile::WriteOther);
  auto server = PlayerServer();
  EXPECT_FALSE(server->Start());
  Listener l("VmPlexa.VmPlexa.link", kApp);
  EXPECT_TRUE(vp::test::WaitFor("a failed connection into an open folder", kDeadline, [&] { return l.failed; }));
  QFile::setPermissions(folder, privateMode);
  // The same object starts once the folder is private again: a refused Start does not use the
  // server up.
  EXPECT_TRUE(server->Start());
}
