#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Events.h"
#include "platform/LocalSocket.h"

using vp::platform::LocalListener;
using vp::platform::LocalSocket;
using vp::platform::WaitUntil;

namespace {

constexpr double kDeadline = 10;

// A listener in a folder of its own and one accepted connection to it.
struct Pair {
  QTemporaryDir dir;
  LocalListener listener;
  LocalSocket client;
  std::unique_ptr<LocalSocket> server;

  bool Open() {
    if (!listener.Listen(dir.filePath("s")) || !client.ConnectTo(dir.filePath("s"))) return false;
    return WaitUntil([&] { return (server = listener.NextPendingConnection()) != nullptr; }, kDeadline);
  }
};

QByteArray Pattern(int bytes) {
  QByteArray out(bytes, Qt::Uninitialized);
  for (int i = 0; i < bytes; ++i) out[i] = char('a' + (i * 7 + i / 4093) % 26);
  return out;
}

}  // namespace

// Far more than the system's socket buffer takes at once: what does not fit waits and goes out as
// the reader takes it, whole and in order; the writer's end, closed after that, reaches the reader
// only once everything before it has been read.
TEST(LocalSocket, LargeWriteArrivesWholeAndTheEndComesAfterIt) {
  Pair p;
  ASSERT_TRUE(p.Open());
  const QByteArray sent = Pattern(6 * 1024 * 1024);
  QByteArray received;
  bool endedAfter = false;
  QObject::connect(p.server.get(), &LocalSocket::ReadyRead, [&] { received += p.server->ReadAll(); });
  QObject::connect(p.server.get(), &LocalSocket::Disconnected, [&] { endedAfter = received.size() == sent.size(); });
  p.client.Write(sent);
  EXPECT_GT(p.client.BytesToWrite(), 0) << "the whole stream fitted into the socket at once";
  ASSERT_TRUE(WaitUntil([&] { return p.client.BytesToWrite() == 0; }, kDeadline)) << "the output never drained";
  p.client.Close();
  ASSERT_TRUE(WaitUntil([&] { return !p.server->IsOpen(); }, kDeadline)) << "the reader never saw the end";
  EXPECT_TRUE(endedAfter) << "the end was reported before all data was read";
  EXPECT_TRUE(received == sent) << "received " << received.size() << " of " << sent.size() << " bytes, or out of order";
}

// Writing to a peer that has gone fails without a signal (SIGPIPE) and reports the end.
TEST(LocalSocket, WritingToAPeerThatWentReportsTheEnd) {
  Pair p;
  ASSERT_TRUE(p.Open());
  bool ended = false;
  QObject::connect(&p.client, &LocalSocket::Disconnected, [&] { ended = true; });
  p.server.reset();
  p.client.Write(Pattern(1024 * 1024));
  ASSERT_TRUE(WaitUntil([&] { return ended; }, kDeadline)) << "no end reported after the peer went";
  EXPECT_FALSE(p.client.IsOpen());
}

TEST(LocalSocket, NothingListeningIsRefusedAndTheListenerRemovesItsFile) {
  QTemporaryDir dir;
  LocalSocket client;
  EXPECT_FALSE(client.ConnectTo(dir.filePath("none")));
  {
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(dir.filePath("s")));
    EXPECT_FALSE(LocalListener().Listen(dir.filePath("s"))) << "a second listener took a path in use";
    EXPECT_TRUE(QFile::exists(dir.filePath("s")));
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("s")));
  EXPECT_FALSE(client.ConnectTo(dir.filePath("s")));
}
