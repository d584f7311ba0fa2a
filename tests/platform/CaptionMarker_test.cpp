#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Sandbox.h"
#include "platform/WindowFinder.h"

using namespace vp::platform;

namespace {

const QString kCaption = QStringLiteral("caption marker test");

// A child process that holds the marker of kCaption until it is killed; its number once it
// holds it, else -1.
pid_t StartMarkerHolder() {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    CaptionMarker marker(kCaption);
    [[maybe_unused]] const ssize_t told = ::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char c;
  const bool holds = child > 0 && ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return holds ? child : -1;
}

TEST(CaptionMarker, ALiveHolderBlocksAndItsEndFreesTheCaption) {
  vp::test::Sandbox box;
  EXPECT_TRUE(IsCaptionFree(kCaption));
  {
    CaptionMarker marker(kCaption);
    EXPECT_FALSE(IsCaptionFree(kCaption));
  }
  EXPECT_TRUE(IsCaptionFree(kCaption));
  EXPECT_FALSE(QFile::exists(CaptionMarkerPath(kCaption)));
}

// A marker left by a player that was killed names a process number that may by now belong to
// any live process; only a live holder counts.
TEST(CaptionMarker, AMarkerLeftBehindBlocksNothing) {
  vp::test::Sandbox box;
  for (const QByteArray& pid : {QByteArray::number(::getpid()), QByteArray("1")}) {
    box.Write(CaptionMarkerPath(kCaption), pid);
    EXPECT_TRUE(IsCaptionFree(kCaption)) << pid.constData();
  }

  const pid_t child = StartMarkerHolder();
  ASSERT_GT(child, 0) << "the child did not take the marker";
  EXPECT_FALSE(IsCaptionFree(kCaption));
  ::kill(child, SIGKILL);  // no clean-up runs: the marker file stays
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(QFile::exists(CaptionMarkerPath(kCaption)));
  EXPECT_TRUE(IsCaptionFree(kCaption));
  {
    CaptionMarker next(kCaption);  // the next player takes the caption over
    EXPECT_FALSE(IsCaptionFree(kCaption));
  }
}

// The holder of a marker is told to end by its process number, never a number left behind.
TEST(CaptionMarker, OnlyALiveHolderIsAskedToEnd) {
  vp::test::Sandbox box;
  EXPECT_EQ(CaptionHolderProcess(kCaption), 0);
  EXPECT_FALSE(AskCaptionHolderToEnd(kCaption));
  box.Write(CaptionMarkerPath(kCaption), QByteArray::number(::getpid()));  // left behind: no lock
  EXPECT_EQ(CaptionHolderProcess(kCaption), 0);
  EXPECT_FALSE(AskCaptionHolderToEnd(kCaption));

  const pid_t child = StartMarkerHolder();
  ASSERT_GT(child, 0) << "the child did not take the marker";
  EXPECT_EQ(CaptionHolderProcess(kCaption), long(child));
  EXPECT_TRUE(AskCaptionHolderToEnd(kCaption));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(CaptionHolderProcess(kCaption), 0);
}

}  // namespace
