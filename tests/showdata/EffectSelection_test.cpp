/*
 * Checks how the choice of effects for random drawing is written to and read from a text file of
 * 113 numbers. Writing takes the flags as an argument, while reading fills one shared selection,
 * which the tests look at afterwards. A missing or unusable file is no error: the read then
 * enables everything but row 51 without a message. A failed write does show one and returns its
 * error code.
 */
#include "ShowDataFixture.h"
#include "showdata/EffectSelection.h"

using namespace vp::showdata;

namespace {

// Entries are numbered from 1 like the effects, so entry e belongs to line e of the file.
class EffectSelectionTest : public vp::test::ShowDataTest {
 protected:
  static QByteArray Lines(int count, const char* line) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += line;
    return out;
  }
  // Loads after a selection left by an earlier read, so that fallbacks must overwrite it.
  const EffectSelection& LoadFrom(const QByteArray* content) {
    // 7 is neither 0 nor 1, so an entry that a fallback forgets to set shows up in the checks.
    // NoEffectEnabled likewise starts opposite to what the fallback gives.
    CurrentEffectSelection().Entries.fill(7);
    CurrentEffectSelection().NoEffectEnabled = true;
    // A null pointer means that no file is written, which differs from an empty file.
    if (content) WriteProgramFile("vmplay52.eff", *content);
    LoadEffectSelection();
    // The result refers to the shared selection, so the next load changes what an earlier
    // reference shows.
    return CurrentEffectSelection();
  }
  static void ExpectAllButBlank(const EffectSelection& s, const char* what) {
    for (int e = 1; e <= EffectCount; ++e) EXPECT_EQ(s.Entries[e], e == 51 ? 0 : 1) << what << " entry " << e;
    EXPECT_FALSE(s.NoEffectEnabled) << what;
  }
};

TEST_F(EffectSelectionTest, WritesOneBlankedNumberPerLineAndBlanksLine51) {
  EffectFlags values{};
  values.fill(1);
  values[2] = 0;
  values[51] = 1;  // the dialog clears it; the file never holds it anyway
  ASSERT_EQ(WriteEffectSelection(values), 0);
  const QByteArray file = ReadProgramFile("vmplay52.eff");
  const QList<QByteArray> lines = file.split('\n');
  // Splitting at the line feed leaves the carriage return on each piece, hence the "\r" in the
  // texts below. Lines count from 0 here: lines[1] is effect 2 and lines[50] is effect 51.
  ASSERT_EQ(lines.size(), 114);  // 113 lines and the empty rest after the last line end
  EXPECT_EQ(lines[0], " 1 \r");
  EXPECT_EQ(lines[1], " 0 \r");
  EXPECT_EQ(lines[50], " 0 \r");
  EXPECT_EQ(lines[112], " 1 \r");
  EXPECT_TRUE(lines[113].isEmpty());
  EXPECT_TRUE(messages.empty());
  // And it reads back as written.
  LoadEffectSelection();
  EXPECT_EQ(CurrentEffectSelection().Entries[2], 0);
  EXPECT_EQ(CurrentEffectSelection().Entries[3], 1);
}

TEST_F(EffectSelectionTest, FilesThatDoNotHold113NumbersEnableEverythingButTheBlankRow) {
  // The bad entries stand among enough good ones to make 113 lines, as in 4 + 1 + 108, so it is
  // the entry and not the count that spoils the file. The good lines hold 0 while the fallback
  // gives 1, so keeping part of such a file would fail the check.
  const struct { const char* what; QByteArray content; } cases[] = {
      {"112 lines", Lines(112, " 0 \r\n")},
      {"empty", QByteArray()},
      {"a word on line 5", Lines(4, " 0 \r\n") + "yes\r\n" + Lines(108, " 0 \r\n")},
      {"out of range", Lines(2, " 0 \r\n") + " 70000 \r\n" + Lines(110, " 0 \r\n")},
      {"a fraction", Lines(2, " 0 \r\n") + " 1.5 \r\n" + Lines(110, " 0 \r\n")},
      {"binary", QByteArray("\x00\xff\x01\x80\x7f", 5).repeated(300)},
      {"one endless token", QByteArray(1 << 20, '1')},
  };
  for (const auto& c : cases) ExpectAllButBlank(LoadFrom(&c.content), c.what);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EffectSelectionTest, NoFileEnablesEverythingButTheBlankRow) {
  ExpectAllButBlank(LoadFrom(nullptr), "no file");
  EXPECT_TRUE(messages.empty());
}

TEST_F(EffectSelectionTest, ReadsNumbersByBlanksAndLineEnds) {
  const struct { const char* what; QByteArray content; bool noneEnabled; } cases[] = {
      {"all 0", Lines(113, " 0 \r\n"), true},
      {"only 51 is 1", Lines(50, " 0 \r\n") + " 1 \r\n" + Lines(62, " 0 \r\n"), true},
      {"other values only", Lines(113, " 2 \r\n"), true},
      {"one per line, LF only", Lines(112, "0\n") + "1\n", false},
      {"all on one line, more after", Lines(113, "0 ") + "1 1 1", true},
      {"behind a byte-order mark", "\xEF\xBB\xBF" + Lines(113, " 0 \r\n"), true},
  };
  for (const auto& c : cases) {
    const EffectSelection& s = LoadFrom(&c.content);
    EXPECT_EQ(s.NoEffectEnabled, c.noneEnabled) << c.what;
    EXPECT_EQ(s.Entries[51], 0) << c.what;
  }
  // A stored value other than 0 or 1 is kept; only 1 enables.
  const QByteArray twos = Lines(113, " 2 \r\n");
  EXPECT_EQ(LoadFrom(&twos).Entries[9], 2);
  EXPECT_FALSE(CurrentEffectSelection().Enabled(9));
}

TEST_F(EffectSelectionTest, FindsTheFileWithoutRegardToCase) {
  // Only the upper-case name may exist at the start, or the load could find the other file. The
  // test relies on a file system that tells the two names apart.
  QFile::remove(Folder() + "vmplay52.eff");
  WriteProgramFile("VMPLAY52.EFF", Lines(113, " 0 \r\n"));
  LoadEffectSelection();
  EXPECT_TRUE(CurrentEffectSelection().NoEffectEnabled);
  // A save replaces that file rather than putting a second one beside it.
  EffectFlags values{};
  // The file held only 0, so a first line of 1 proves that the save went into it.
  values.fill(1);
  ASSERT_EQ(WriteEffectSelection(values), 0);
  EXPECT_FALSE(QFile::exists(Folder() + "vmplay52.eff"));
  EXPECT_TRUE(ReadProgramFile("VMPLAY52.EFF").startsWith(" 1 \r\n"));
}

TEST_F(EffectSelectionTest, AFailedWriteIsReportedAndTheProgramGoesOn) {
  // The folder is not created, so the write cannot open its file. The code 76 goes with the text
  // "Path not found", which this save puts after words of its own.
  vp::core::CurrentSettings().ProgramFolder = box.Home() + "/missing/";
  EffectFlags values{};
  EXPECT_EQ(WriteEffectSelection(values), 76);
  EXPECT_EQ(Texts(), QStringList{"Error Saving data Path not found"});
}

}  // namespace
