/*
 * Checks that a custom show survives the trip between the slide list in memory and its text file,
 * and what status, message and list content remain when a load or save fails. Tests fill the
 * process-wide list through the fixture or write raw bytes into the program folder, call the load
 * and save functions, then compare file bytes, status codes and collected messages. List,
 * settings, signature and reserved header values are shared state, so the fixture resets them
 * before its tests, and cases run in a loop clear the messages themselves. Slides are numbered
 * from 1; slot 0 exists but holds no slide.
 */
#include <QFileInfo>
#include <unistd.h>

#include "FullDisk.h"
#include "OrdinaryUser.h"
#include "ShowDataFixture.h"
#include "platform/NativePath.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

using namespace vp::showdata;
using vp::core::App;
using vp::core::CurrentSettings;

namespace {

// The numbers come in as int for easy literals and are narrowed to 16 bits here, so callers must
// stay within -32768 to 32767.
Slide MakeSlide(const QString& picture, const QString& description, int delay, int effect, int speed,
                const QString& audio, int loop) {
  Slide s;
  s.PicturePath = picture;
  s.Description = description;
  s.Delay = static_cast<int16_t>(delay);
  s.Effect = static_cast<int16_t>(effect);
  s.Speed = static_cast<int16_t>(speed);
  s.AudioPath = audio;
  s.AudioLoop = static_cast<int16_t>(loop);
  return s;
}

// Uses EXPECT rather than ASSERT so that one run reports each differing field; n is only printed,
// to tell which slide differed.
void ExpectSameSlide(const Slide& a, const Slide& b, int n) {
  EXPECT_EQ(a.PicturePath, b.PicturePath) << n;
  EXPECT_EQ(a.Description, b.Description) << n;
  EXPECT_EQ(a.Delay, b.Delay) << n;
  EXPECT_EQ(a.Effect, b.Effect) << n;
  EXPECT_EQ(a.Speed, b.Speed) << n;
  EXPECT_EQ(a.AudioPath, b.AudioPath) << n;
  EXPECT_EQ(a.AudioLoop, b.AudioLoop) << n;
}

// Starts each test with an empty list, blank reserved values and a known signature and show name.
// Loading fills the signature and reserved values and saving writes them out again, so leftovers
// from one test would change the header bytes the next one expects.
class CustomShowTest : public vp::test::ShowDataTest {
 protected:
  // The base class is set up first; the shared values are then overwritten with the ones these
  // tests count on.
  void SetUp() override {
    ShowDataTest::SetUp();
    CurrentSlideList().Clear();
    for (auto& v : ReservedHeader()) v = ReservedValue();
    App().FileSignature = "Vuemont Plexa";
    CurrentSettings().ActiveShowName = "HOLIDAY.CSS";
  }
  // Replaces the list's content. GrowSlideList raises SlideCount, so indexing with the new count
  // reaches the slot just added: the first slide goes to slot 1. A failed ASSERT leaves only this
  // helper; the calling test carries on.
  void SetShow(const std::vector<Slide>& slides) {
    SlideList& list = CurrentSlideList();
    list.Clear();
    for (const Slide& s : slides) {
      ASSERT_TRUE(GrowSlideList());
      list[list.SlideCount] = s;
    }
  }
  // Builds the full text expected for a file that opened but could not be read. It takes the show
  // name from the current settings, so call it while they still name the file that was loaded.
  QString Corrupt(const QString& errorText) const {
    return "The custom Vuemont file " + CurrentSettings().ActiveShowName + " is corrupt!   " + errorText;
  }

  // Between them these slides cover a comma inside a text, an empty caption, a blank in a path,
  // non-ASCII letters, a negative delay and both loop values.
  const std::vector<Slide> three = {
      MakeSlide("/pics/a.gif", "Beach, at noon", 10, 3, 10, "", 0),
      MakeSlide("/pics/b b.jpg", "", 5, 114, 0, "/snd/sea.wav", 1),
      MakeSlide("/pics/c.bmp", "Köln – Dom", -1, 0, 200, "Sound Off", 0),
  };
};

// Pins the exact bytes of the format. The header has eight fields: signature, six reserved values
// (empty here) and the slide count, hence seven commas. Each slide is one CRLF line of seven
// fields, with texts quoted even when empty and numbers bare.
TEST_F(CustomShowTest, SavesThreeSlidesInTheFileFormAndLoadsThemBack) {
  SetShow(three);
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"),
            QByteArray("\"Vuemont Plexa\",,,,,,,3\r\n"
                       "\"/pics/a.gif\",\"Beach, at noon\",10,3,10,\"\",0\r\n"
                       "\"/pics/b b.jpg\",\"\",5,114,0,\"/snd/sea.wav\",1\r\n"
                       "\"/pics/c.bmp\",\"K\xc3\xb6ln \xe2\x80\x93 Dom\",-1,0,200,\"Sound Off\",0\r\n"));
  // Emptied so that the slides compared below can only have come from the file.
  CurrentSlideList().Clear();
  ASSERT_EQ(LoadCustomShow(), 0);
  ASSERT_EQ(CurrentSlideList().SlideCount, 3);
  for (int n = 1; n <= 3; ++n) ExpectSameSlide(CurrentSlideList()[n], three[n - 1], n);
  EXPECT_TRUE(messages.empty());
}

// In the second slide the caption ends at its first closing quote: the two quotes after it are
// junk and not an escaped quote, and the lone CR then ends the field. The final 0 is accepted
// although no line end follows it.
TEST_F(CustomShowTest, ReadsFieldsByTheReadingRules) {
  // Blanks before fields, LF-only and CRLF line ends, an empty text between commas, junk after a
  // closing quote, numbers in quotes, a byte-order mark and Windows-1252 text.
  WriteProgramFile("HOLIDAY.CSS",
                   "\xEF\xBB\xBF\"Vuemont Plexa\",,,,,,,2\n"
                   "  \"/p/one.gif\" trailing junk,,  7 ,\"12\",+3,,1\r\n"
                   "/p/two.gif,\"caf\xe9, \"\"\"\r1,2,3,\"x,y\",0");
  ASSERT_EQ(LoadCustomShow(), 0) << Texts().join("|").toStdString();
  const SlideList& list = CurrentSlideList();
  ASSERT_EQ(list.SlideCount, 2);
  ExpectSameSlide(list[1], MakeSlide("/p/one.gif", "", 7, 12, 3, "", 1), 1);
  ExpectSameSlide(list[2], MakeSlide("/p/two.gif", "caf\u00e9, ", 1, 2, 3, "x,y", 0), 2);
}

// A file that opens but breaks the format must return the error's number and show exactly one
// message, with that error's text inside the corrupt-file wording.
TEST_F(CustomShowTest, BadFilesGiveTheCorruptMessage) {
  const QByteArray head = "\"Vuemont Plexa\",,,,,,,";
  const QByteArray slide = "\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n";
  // The binary case needs its explicit length of 10 because the literal starts with a NUL. Read by
  // the field rules, the first line is the signature, the next two lines supply the six reserved
  // values, and the count then falls on the empty field before a comma, which gives 13 like any
  // empty number.
  const struct { const char* what; QByteArray content; int error; const char* text; } cases[] = {
      {"header says 5, holds 4", head + "5\r\n" + slide.repeated(4), 62, "Input past end of file"},
      {"delay 70000", head + "1\r\n\"/p/a.gif\",\"\",70000,3,10,\"\",0\r\n", 6, "Overflow"},
      {"a word for a number", head + "1\r\n\"/p/a.gif\",\"\",ten,3,10,\"\",0\r\n", 13, "Type mismatch"},
      {"a fraction", head + "1\r\n\"/p/a.gif\",\"\",1.5,3,10,\"\",0\r\n", 13, "Type mismatch"},
      {"an empty number", head + "1\r\n\"/p/a.gif\",\"\",,3,10,\"\",0\r\n", 13, "Type mismatch"},
      {"cut inside a text", head + "1\r\n\"/p/a.g", 62, "Input past end of file"},
      {"cut after the last comma", head + "1\r\n\"/p/a.gif\",\"\",10,3,10,\"\",", 62, "Input past end of file"},
      {"empty file", QByteArray(), 62, "Input past end of file"},
      {"header only part", "\"Vuemont Plexa\",,,", 62, "Input past end of file"},
      {"negative count", head + "-2\r\n", 9, "Subscript out of range"},
      {"count beyond 16 bits", head + "99999\r\n" + slide, 6, "Overflow"},
      {"binary", QByteArray("\x00\x01\x02\xff\r\n,,\x80\"", 10).repeated(50), 13, "Type mismatch"},
      {"a field of 100000 bytes", head + "1\r\n\"" + QByteArray(100000, 'x') + "\",\"\",10,3,10,\"\",0\r\n", 14,
       "Out of string space"},
  };
  for (const auto& c : cases) {
    messages.clear();
    WriteProgramFile("HOLIDAY.CSS", c.content);
    EXPECT_EQ(LoadCustomShow(), c.error) << c.what;
    EXPECT_EQ(Texts(), QStringList{Corrupt(c.text)}) << c.what;
    // Even after a failed load, slots 1 to SlideCount must exist, so code that walks the list by
    // its count stays in bounds. The extra one is slot 0.
    EXPECT_GE(CurrentSlideList().Slides.size(), std::size_t(CurrentSlideList().SlideCount) + 1) << c.what;
  }
}

TEST_F(CustomShowTest, AHostileSlideCountCostsNoMemoryAhead) {
  WriteProgramFile("HOLIDAY.CSS", "\"Vuemont Plexa\",,,,,,,32767\r\n\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n");
  EXPECT_EQ(LoadCustomShow(), 62);
  // The count as read stays, with its slots (bounded by the 16-bit count); the one slide read is kept.
  EXPECT_EQ(CurrentSlideList().SlideCount, 32767);
  // 32767 slides plus slot 0.
  EXPECT_EQ(CurrentSlideList().Slides.size(), 32768u);
  EXPECT_EQ(CurrentSlideList()[1].PicturePath, "/p/a.gif");
}

// Loading writes straight into the list, without undoing anything on failure. Here the signature
// and the count of 2 are taken over, which cuts the list from four slots to three; slide 1 is read
// whole, and slide 2 stops at the delay "x". Its path and caption are new, while its delay stays 5
// and its sound stays that of the old slide 2.
TEST_F(CustomShowTest, AFailedLoadKeepsWhatWasReadBeforeIt) {
  SetShow(three);
  WriteProgramFile("HOLIDAY.CSS", "\"Other\",,,,,,,2\r\n\"/new/1.gif\",\"one\",4,4,4,\"\",0\r\n\"/new/2.gif\",\"two\",x");
  EXPECT_EQ(LoadCustomShow(), 13);
  const SlideList& list = CurrentSlideList();
  EXPECT_EQ(App().FileSignature, "Other");
  EXPECT_EQ(list.SlideCount, 2);
  EXPECT_EQ(list.Slides.size(), 3u);
  EXPECT_EQ(list[1].PicturePath, "/new/1.gif");
  EXPECT_EQ(list[2].PicturePath, "/new/2.gif");       // read before the failure
  EXPECT_EQ(list[2].Description, "two");
  EXPECT_EQ(list[2].Delay, three[1].Delay);           // not read: the old value
  EXPECT_EQ(list[2].AudioPath, three[1].AudioPath);
}

// When opening fails nothing has been read yet, so the message lacks the corrupt-file wording and
// the list stays as it was.
TEST_F(CustomShowTest, FilesThatCannotBeOpenedShowTheErrorTextAlone) {
  SetShow(three);
  // A folder named like a show: the name is found, but it cannot be opened as a file.
  QDir().mkpath(Folder() + "A FOLDER.CSS");
  const struct { const char* what; QString folder; QString name; int error; const char* text; } cases[] = {
      {"no such file", Folder(), "MISSING.CSS", 53, "File not found"},
      {"no such folder", box.Home() + "/nowhere/", "HOLIDAY.CSS", 76, "Path not found"},
      {"a folder", Folder(), "A FOLDER.CSS", 75, "Path/File access error"},
  };
  for (const auto& c : cases) {
    messages.clear();
    CurrentSettings().ProgramFolder = c.folder;
    CurrentSettings().ActiveShowName = c.name;
    EXPECT_EQ(LoadCustomShow(), c.error) << c.what;
    EXPECT_EQ(Texts(), QStringList{c.text}) << c.what;
    EXPECT_EQ(messages.front().title, "Vuemont Plexa");
    EXPECT_EQ(messages.front().buttons, vp::platform::MsgButtons::Ok);
    EXPECT_EQ(CurrentSlideList().SlideCount, 3) << c.what;  // unchanged
    EXPECT_EQ(CurrentSlideList()[1].PicturePath, "/pics/a.gif") << c.what;
  }
}

TEST_F(CustomShowTest, CarriesTheSignatureAndTheReservedValuesOver) {
  // Reserved values are kept raw: quotes stay, so "" and an empty field remain different. Only
  // blanks before a field are dropped, which is why " 4 " comes back as "4 ".
  WriteProgramFile("HOLIDAY.CSS", "\"Someone Else\",1,\"two\",, 4 ,\"\",six,1\r\n\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n");
  ASSERT_EQ(LoadCustomShow(), 0);
  EXPECT_EQ(App().FileSignature, "Someone Else");
  CurrentSettings().ActiveShowName = "COPY.CSS";
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_EQ(ReadProgramFile("COPY.CSS"),
            QByteArray("\"Someone Else\",1,\"two\",,4 ,\"\",six,1\r\n\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n"));
}

// Reserved values go back as the bytes they were, whatever they hold: one that is not UTF-8
// keeps its bytes, and one that began with a byte-order mark and held a double quote must not
// come back as the start of a quoted text, which would swallow the next field and leave a
// show that no longer opens.
TEST_F(CustomShowTest, ReservedValuesAreWrittenBackByteForByte) {
  // The quote after the byte-order mark does not open a text, since it is not the field's first
  // character, so the comma in x,y separates two fields. That makes six reserved values: the caf
  // one, the mark with "x, then y", the quoted one, the two control bytes and the empty one,
  // followed by the count 1.
  const QByteArray header("\"Vuemont Plexa\",caf\xe9,\xef\xbb\xbf\"x,y\",\"K\xc3\xb6ln\",\x01\x7f,,1\r\n");
  const QByteArray slide("\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n");
  WriteProgramFile("HOLIDAY.CSS", header + slide);
  ASSERT_EQ(LoadCustomShow(), 0);
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"), header + slide);
  CurrentSlideList().Clear();
  ASSERT_EQ(LoadCustomShow(), 0) << (Texts().isEmpty() ? "" : Texts().last().toStdString());
  ASSERT_EQ(CurrentSlideList().SlideCount, 1);
  EXPECT_EQ(CurrentSlideList()[1].PicturePath, "/p/a.gif");
}

// The replacement is one-way: loading gives back the apostrophes, not the quotes. The second slide
// shows that the fields after the changed texts have not shifted.
TEST_F(CustomShowTest, ADoubleQuoteInATextIsStoredAsTwoApostrophes) {
  SetShow({MakeSlide("/p/\"odd\".gif", "He said \"hi\"", 10, 3, 10, "", 0), three[0]});
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_TRUE(ReadProgramFile("HOLIDAY.CSS").contains("\"He said ''hi''\",10,"));
  ASSERT_EQ(LoadCustomShow(), 0);
  ASSERT_EQ(CurrentSlideList().SlideCount, 2);  // every field still in its place
  EXPECT_EQ(CurrentSlideList()[1].Description, "He said ''hi''");
  EXPECT_EQ(CurrentSlideList()[1].PicturePath, "/p/''odd''.gif");
  ExpectSameSlide(CurrentSlideList()[2], three[0], 2);
}

TEST_F(CustomShowTest, AShowOfNoSlidesIsTheHeaderAlone) {
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"), QByteArray("\"Vuemont Plexa\",,,,,,,0\r\n"));
  // Fills the list first, so the load has to remove three slides to match a count of 0.
  SetShow(three);
  ASSERT_EQ(LoadCustomShow(), 0);
  EXPECT_EQ(CurrentSlideList().SlideCount, 0);
  EXPECT_EQ(CurrentSlideList().Slides.size(), 1u);
}

// After the rename no file is spelled as the settings spell it, so on a case-sensitive file system
// both loading and saving must find the existing file by comparing names without case.
TEST_F(CustomShowTest, FindsTheShowWithoutRegardToCase) {
  SetShow(three);
  ASSERT_EQ(SaveCustomShow(), 0);
  ASSERT_TRUE(QFile::rename(Folder() + "HOLIDAY.CSS", Folder() + "Holiday.css"));
  CurrentSlideList().Clear();
  ASSERT_EQ(LoadCustomShow(), 0);
  EXPECT_EQ(CurrentSlideList().SlideCount, 3);
  ASSERT_EQ(SaveSingleSlide(2), 0);  // replaces that file, puts no second one beside it
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"Holiday.css"});
}

// Writes one slide as a complete show, with 1 as the header's count. Valid numbers run from 1 to
// SlideCount; 0, 4 and -1 are refused with 9 before the existing file is touched.
TEST_F(CustomShowTest, SavesASingleSlide) {
  SetShow(three);
  ASSERT_EQ(SaveSingleSlide(2), 0);
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"),
            QByteArray("\"Vuemont Plexa\",,,,,,,1\r\n\"/pics/b b.jpg\",\"\",5,114,0,\"/snd/sea.wav\",1\r\n"));
  for (int bad : {0, 4, -1}) {
    messages.clear();
    EXPECT_EQ(SaveSingleSlide(bad), 9) << bad;
    EXPECT_EQ(Texts(), QStringList{"Error Saving data Subscript out of range"});
  }
  // The ending is slide 2's loop value of 1; a file with all three slides would end in 0.
  EXPECT_TRUE(ReadProgramFile("HOLIDAY.CSS").endsWith(",1\r\n"));  // the good save is still there
}

TEST_F(CustomShowTest, AFailedSaveLeavesThePreviousFile) {
  SetShow(three);
  ASSERT_EQ(SaveCustomShow(), 0);
  const QByteArray before = ReadProgramFile("HOLIDAY.CSS");
  // A show bigger than the process may write: the write fails half way.
  std::vector<Slide> big(200, MakeSlide("/pics/" + QString(200, 'x') + ".gif", "", 1, 1, 1, "", 0));
  SetShow(big);
  int status = 0;
  {
    // The limit is scoped to the save alone. Each of the 200 slides takes over 200 bytes, so the
    // show needs more than 40000 against the 4096 allowed.
    vp::test::FullDisk full(4096);
    status = SaveCustomShow();
  }
  EXPECT_NE(status, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Error Saving data ")) << messages[0].text.toStdString();
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"), before);
  // Hidden files are listed too, so a partly written file left beside the show would be noticed.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"HOLIDAY.CSS"});
}

TEST_F(CustomShowTest, SaveFailuresNameTheirCause) {
  SetShow(three);
  CurrentSettings().ProgramFolder = box.Home() + "/nowhere/";
  EXPECT_EQ(SaveCustomShow(), 76);
  EXPECT_EQ(Texts(), QStringList{"Error Saving data Path not found"});
}

TEST_F(CustomShowTest, AReadOnlyFolderKeepsItsShow) {
  // The superuser is not bound by folder permissions, so the save would succeed there; the test
  // then runs itself again as an ordinary user and takes over that result.
  if (vp::test::RunningAsSuperuser()) {
    const vp::test::OrdinaryUserRun run = vp::test::RunCurrentTestAsOrdinaryUser();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
    return;
  }
  SetShow(three);
  const QString locked = box.Home() + "/locked/";
  QDir().mkpath(locked);
  box.Write(locked + "HOLIDAY.CSS", "old");
  // Without write permission the folder can still be entered and read, but no file in it can be
  // created, renamed or replaced.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  CurrentSettings().ProgramFolder = locked;
  EXPECT_EQ(SaveCustomShow(), 70);
  EXPECT_EQ(Texts(), QStringList{"Error Saving data Permission denied"});
  EXPECT_EQ(vp::test::Sandbox::Read(locked + "HOLIDAY.CSS"), "old");
  // Write permission is given back so that the folder's content can be removed afterwards. The
  // checks above are EXPECTs, so this line is reached even when they fail.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A picture or sound whose name is not UTF-8 is stored as the bytes of its name and read back
// as the same file; a caption stays text, read as UTF-8 where valid, otherwise Windows-1252.
TEST_F(CustomShowTest, PathsAreKeptAsTheBytesOfTheirNames) {
  const QString picture = vp::platform::PathFromNative("/pics/caf\xE9.gif");
  const QString sound = vp::platform::PathFromNative("/snd/\xFF\xFE.wav");
  SetShow({MakeSlide(picture, QString::fromUtf8("Café"), 5, 3, 10, sound, 0)});
  ASSERT_EQ(SaveCustomShow(), 0);
  EXPECT_EQ(ReadProgramFile("HOLIDAY.CSS"),
            QByteArray("\"Vuemont Plexa\",,,,,,,1\r\n\"/pics/caf\xE9.gif\",\"Caf\xC3\xA9\",5,3,10,\"/snd/\xFF\xFE.wav\",0\r\n"));
  CurrentSlideList().Clear();
  ASSERT_EQ(LoadCustomShow(), 0);
  EXPECT_EQ(CurrentSlideList()[1].PicturePath, picture);
  EXPECT_EQ(CurrentSlideList()[1].AudioPath, sound);
  EXPECT_EQ(CurrentSlideList()[1].Description, QString::fromUtf8("Café"));

  // The same caption as a single Windows-1252 byte, which is not valid UTF-8 here, must read as
  // the same text.
  WriteProgramFile("HOLIDAY.CSS", "\"V\",,,,,,,1\r\n\"/p/a.gif\",\"Caf\xE9\",5,3,10,\"\",0\r\n");
  ASSERT_EQ(LoadCustomShow(), 0);
  EXPECT_EQ(CurrentSlideList()[1].Description, QString::fromUtf8("Café"));
}

// The settings keep a show's name upper-cased; a name whose upper-case form changes its length
// or letters still finds its file.
TEST_F(CustomShowTest, AShowIsFoundWhateverItsNameUpperCasesTo) {
  // "straße.css" becomes "STRASSE.CSS", 11 characters instead of 10; the ligature becomes two
  // letters; the dotless ı becomes a plain I, whose usual lower case is i. Lower-casing the stored
  // name therefore cannot give back the file's name.
  for (const char* name : {"straße.css", "ﬁle.css", "ışık.css"}) {
    messages.clear();
    const QString file = QString::fromUtf8(name);
    WriteProgramFile(file, "\"V\",,,,,,,1\r\n\"/p/a.gif\",\"\",5,3,10,\"\",0\r\n");
    box.Write(vp::core::SettingsFilePath(), "[Vuemont Plexa]\r\nActiveCSS=" + file.toUtf8() + "\r\n");
    vp::core::LoadSettings();
    EXPECT_EQ(CurrentSettings().ActiveShowName, file.toUpper());
    EXPECT_EQ(CustomShowPath(), Folder() + file);
    EXPECT_EQ(LoadCustomShow(), 0) << name;
    EXPECT_TRUE(messages.empty()) << Texts().join("; ").toStdString();
  }
}

// Runs without the fixture, so it empties the shared list itself, before and after.
TEST(SlideList, GrowsOneEmptySlideAtATimeUpTo32767) {
  SlideList& list = CurrentSlideList();
  list.Clear();
  ASSERT_TRUE(GrowSlideList());
  list[1].PicturePath = "/a.gif";
  // Slots 2 to 4 now hold old data while the count is still 1. Growing must hand out slot 2 as an
  // empty slide and not with what was lying there.
  list.Slides.resize(5, MakeSlide("/stale.gif", "stale", 9, 9, 9, "x", 1));  // slots beyond the count
  ASSERT_TRUE(GrowSlideList());
  EXPECT_EQ(list.SlideCount, 2);
  EXPECT_EQ(list[1].PicturePath, "/a.gif");
  ExpectSameSlide(list[2], Slide(), 2);
  // Jumps to 32766 slides so that one more growth reaches the limit and the next is refused,
  // leaving the count at 32767.
  list.SlideCount = SlideList::MaxSlides - 1;
  list.EnsureSlots(list.SlideCount);
  EXPECT_TRUE(GrowSlideList());
  EXPECT_FALSE(GrowSlideList());
  EXPECT_EQ(list.SlideCount, 32767);
  list.Clear();
}

}  // namespace

namespace {

// The active show is named by itself in the settings file: a hand-edited name that leads out
// of the program folder, or none at all, is no show. The player then reports it missing as any
// missing show, and nothing outside the folder is read or written.
TEST_F(CustomShowTest, AStoredShowNameThatLeadsOutOfTheProgramFolderIsNoShow) {
  // The files outside the permitted place are valid one-slide shows, so following a stored name to
  // one of them would show up as a successful load.
  const QByteArray victim = "\"Vuemont Plexa\",,,,,,,1\r\n\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n";
  box.Write(box.Home() + "/VT/VICTIM.CSS", victim);
  box.Write(Folder() + "SUB/VICTIM.CSS", victim);
  // Backslashes count as folder separators like slashes, and a subfolder is refused as well as a
  // parent. Two dots inside a plain name, as in a..b.css, are allowed.
  const struct {
    const char* stored;
    const char* name;
  } cases[] = {
      {"../../../VT/VICTIM.CSS", "EMPTY"},
      {"..\\..\\..\\VT\\VICTIM.CSS", "EMPTY"},
      {"SUB/VICTIM.CSS", "EMPTY"},
      {"..", "EMPTY"},
      {".", "EMPTY"},
      {"", "EMPTY"},
      {"   ", "EMPTY"},
      {"a..b.css", "A..B.CSS"},
      {"holiday.css", "HOLIDAY.CSS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    box.Write(App().SettingsFilePath, QByteArray("[Vuemont Plexa]\r\nActiveCSS=") + c.stored + "\r\n");
    vp::core::LoadSettings();
    EXPECT_EQ(CurrentSettings().ActiveShowName, c.name);
    if (QByteArray(c.name) != "EMPTY") continue;
    QFile::remove(Folder() + "EMPTY");  // saved by the case before
    messages.clear();
    CurrentSlideList().Clear();
    EXPECT_NE(LoadCustomShow(), 0);
    EXPECT_EQ(Texts(), QStringList{"File not found"});
    EXPECT_EQ(CurrentSlideList().SlideCount, 0);
    // Saving under the substitute name must work, and must leave both other files as they were.
    SetShow(three);
    ASSERT_EQ(SaveCustomShow(), 0);
    EXPECT_EQ(box.Read(box.Home() + "/VT/VICTIM.CSS"), victim);
    EXPECT_EQ(box.Read(Folder() + "SUB/VICTIM.CSS"), victim);
  }
}

}  // namespace

namespace {

// A show's file may hold only so much: a valid show padded far beyond any real one (as by
// thousands of slides of the longest captions) is refused whole with a message, and the show
// in memory stays.
TEST_F(CustomShowTest, AShowFileLargerThanAnyRealShowIsRefusedWithAMessage) {
  SetShow(three);
  const QByteArray show = "\"Vuemont Plexa\",,,,,,,1\r\n\"/p/a.gif\",\"\",10,3,10,\"\",0\r\n";
  const struct {
    qint64 size;
    // 32 << 20 is 33554432 bytes, the largest size accepted, and one byte more is refused. The
    // last size, 4294967296, has only zeros in its low 32 bits, so a size cut to 32 bits would
    // look like 0 and pass.
    bool loads;
  } cases[] = {{32 << 20, true}, {(32 << 20) + 1, false}, {qint64(1) << 32, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    QFile file(WriteProgramFile("HOLIDAY.CSS", show));
    ASSERT_TRUE(file.resize(c.size));  // the rest is never read: the header holds one slide
    messages.clear();
    // Refilled for each case, because the accepted one leaves a single slide and the refused ones
    // must be seen to keep three.
    SetShow(three);
    if (c.loads) {
      EXPECT_EQ(LoadCustomShow(), 0);
      EXPECT_EQ(CurrentSlideList().SlideCount, 1);
      continue;
    }
    EXPECT_NE(LoadCustomShow(), 0);
    EXPECT_EQ(Texts(), QStringList{"The custom Vuemont file HOLIDAY.CSS is too large to be loaded (more than 32 MB)."});
    EXPECT_EQ(CurrentSlideList().SlideCount, 3);
  }
}

}  // namespace
