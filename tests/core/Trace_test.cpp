#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "Fifo.h"
#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Paths.h"

using namespace vp::core;

namespace {

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override { InitPaths(); }
  void TearDown() override { SetTraceEnabled(false); }
  QString Log() { return QString::fromLatin1(vp::test::Sandbox::Read(vp::platform::TraceLogPath())); }
  vp::test::Sandbox box;
};

TEST_F(TraceTest, NothingIsWrittenWhileOff) {
  LoadSettings();
  Trace("Running vmplay52");
  EXPECT_FALSE(QFile::exists(vp::platform::TraceLogPath()));
}

TEST_F(TraceTest, TwoStartsGiveTwoEntriesAfterExistingContent) {
  box.Write(vp::platform::TraceLogPath(), "earlier line\r\n");
  box.Write(SettingsFilePath(), "[Vuemont Plexa]\r\nErrorTrace=ON\r\n");
  LoadSettings();
  Trace("Running vmplay52");
  LoadSettings();
  const QStringList lines = Log().split("\r\n");
  ASSERT_EQ(lines.size(), 9);  // 1 old + 2 x 3 start-up lines + 1 entry + the empty tail
  EXPECT_EQ(lines[0], "earlier line");
  for (int first : {1, 5}) {
    EXPECT_TRUE(lines[first].endsWith("  ") || lines[first].endsWith(" ")) << lines[first].toStdString();
    EXPECT_EQ(lines[first + 1], "-----------------");
    EXPECT_EQ(lines[first + 2], "Starting vmplay52");
  }
  EXPECT_TRUE(lines[4].endsWith(" Running vmplay52"));
  EXPECT_TRUE(lines[8].isEmpty());
  EXPECT_FALSE(Log().contains(QRegularExpression("[^\r]\n")));  // every line ends in CRLF
}

// A FIFO at the log's place (with or without a reader) would hold the program up at start-up:
// the entry is lost instead, at once.
TEST_F(TraceTest, AFifoAtTheLogsPlaceIsNeverWaitedOn) {
  QDir().mkpath(vp::platform::StateFolder());
  vp::test::Fifo fifo(vp::platform::TraceLogPath(), /*rescueByWriting=*/false);
  ASSERT_TRUE(fifo.made());
  box.Write(SettingsFilePath(), "[Vuemont Plexa]\r\nErrorTrace=ON\r\n");
  LoadSettings();  // writes the start-up entry
  Trace("lost");
  EXPECT_FALSE(fifo.Rescued()) << "the log waited for a reader of the FIFO";
}

TEST_F(TraceTest, AnUnwritableLogIsSkipped) {
  QDir().mkpath(vp::platform::TraceLogPath());  // a folder where the file should be
  SetTraceEnabled(true);
  Trace("lost");  // must not fail
  SUCCEED();
}

}  // namespace
