/*
 * Checks how the random show's settings are loaded from, saved to and peeked at in vuemonts.rss,
 * inside a sandboxed program folder. The tests plant values in CurrentRandomShow() and
 * CurrentSettings(), put a file in place or leave it out, call LoadRandomShow() and read the same
 * globals back, since the load works on that shared state in place. Errors arrive as message texts
 * collected by the fixture. A missing file means defaults built from the folders present at load
 * time, while a damaged one reports an error and leaves in the configuration what was read before
 * the break.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ShowDataFixture.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"
#include "showdata/RandomShow.h"

using namespace vp::showdata;
using vp::core::App;
using vp::core::CurrentSettings;

namespace {

class RandomShowTest : public vp::test::ShowDataTest {
 protected:
  void SetUp() override {
    ShowDataTest::SetUp();
    CurrentRandomShow() = RandomShowConfig();
    // A load replaces the signature with the file's and a save writes it out, so each test starts
    // from a known one.
    App().FileSignature = "Vuemont Plexa";
  }
  QString WindowsFolder() const {
    // The setting ends in a slash but the default sound folder is stored without it; the check
    // near the end of the next test fails if more than one slash was there.
    QString f = App().WindowsFolder;
    f.chop(1);
    return f;
  }
};

// A first start plays the user's pictures; where the pictures folder holds none of its own, the
// system's wallpapers too, with their subfolders. The sounds come from the Windows folder.
TEST_F(RandomShowTest, WithoutAFileTheShowPlaysTheUsersPicturesOrTheSystemsWallpapers) {
  const QString home = box.Home();
  const QString pictures = home + "/Pictures";
  const struct {
    const char* what;
    std::vector<const char*> files;  // below HOME
    QByteArray userDirs;             // ~/.config/user-dirs.dirs, none when empty
    QString folder;                  // the pictures folder expected
    bool holds;                      // it holds pictures of its own
  } cases[] = {
      {"no pictures folder", {}, {}, pictures, false},
      {"pictures of its own", {"Pictures/a.JPG", "Pictures/b.png"}, {}, pictures, true},
      {"pictures in subfolders, hidden ones and other kinds only",
       {"Pictures/sub/a.gif", "Pictures/.hidden.gif", "Pictures/b.svg", "Pictures/c.txt"}, {}, pictures, false},
      {"pictures of today's kinds only", {"Pictures/b.png", "Pictures/c.tiff"}, {}, pictures, true},
      {"a pictures folder of the user-dirs file", {"Bilder/x.bmp", "Pictures/y.bmp"},
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder", true},
      {"a pictures folder set to the home folder means none", {"z.gif", "Pictures/y.bmp"},
       "XDG_PICTURES_DIR=\"$HOME/\"\n", pictures, true},
  };
  // The system's wallpaper folders, of which one exists.
  const QStringList systemFolders{home + "/usr/share/backgrounds", home + "/usr/share/wallpapers"};
  // The picture lies one level down, in gnome, so the wallpaper folder is of use only with
  // subfolders switched on.
  box.Write("usr/share/backgrounds/gnome/blue.jpg", "x");
  const QStringList wallpapers{systemFolders[0]};
  // The list is shared state outside the sandbox, so the test must put the usual folders back
  // before it ends.
  vp::platform::SetSystemWallpaperFolders(systemFolders);
  for (const auto& c : cases) {
    // What the previous case wrote must go first, or its pictures and user-dirs file would decide
    // this case as well.
    for (const char* folder : {"Pictures", "Bilder"}) QDir(home + "/" + folder).removeRecursively();
    QFile::remove(home + "/.config/user-dirs.dirs");
    QFile::remove(home + "/z.gif");
    for (const char* f : c.files) box.Write(f, "x");
    if (!c.userDirs.isEmpty()) box.Write(".config/user-dirs.dirs", c.userDirs);
    // Both an existing folder without the file and a folder that does not exist must lead to the
    // defaults, without a message.
    for (const QString& folder : {Folder(), home + "/no program folder/"}) {
      CurrentSettings().ProgramFolder = folder;
      // None of these values is a default, so the 15, the folder list and the flag checked below
      // can come only from the load.
      CurrentRandomShow().PictureDelay = 99;
      CurrentRandomShow().PictureFolders = QStringList{"/a", "/b"};
      CurrentSettings().picinfoFlag = 0;
      LoadRandomShow();
      const RandomShowConfig& r = CurrentRandomShow();
      EXPECT_EQ(r.PictureDelay, 15) << c.what;
      EXPECT_EQ(r.ShowFileNames, 1) << c.what;
      EXPECT_EQ(r.LoopAudio, 0) << c.what;
      EXPECT_EQ(r.AudioSubfolders, 0) << c.what;
      // With only Pictures/sub/a.gif, a hidden GIF, an SVG and a text file, nothing counts as the
      // folder's own: the list is Pictures plus usr/share/backgrounds, with subfolders on. With
      // a.JPG and b.png it is Pictures alone, with subfolders off.
      EXPECT_EQ(r.PictureFolders, QStringList{c.folder} + (c.holds ? QStringList{} : wallpapers)) << c.what;
      EXPECT_EQ(r.PictureSubfolders, c.holds ? 0 : 1) << c.what;
      EXPECT_EQ(r.AudioFolders, QStringList{WindowsFolder()}) << c.what;
      EXPECT_EQ(CurrentSettings().picinfoFlag, 1) << c.what;
    }
  }
  // Without any wallpaper folder the pictures folder stands alone, its subfolders left out.
  QDir(home + "/Pictures").removeRecursively();
  // Neither the pictures folder nor this wallpaper folder exists now, yet the load still names the
  // pictures folder, so the list is not empty.
  vp::platform::SetSystemWallpaperFolders({home + "/none"});
  LoadRandomShow();
  EXPECT_EQ(CurrentRandomShow().PictureFolders, QStringList{pictures});
  EXPECT_EQ(CurrentRandomShow().PictureSubfolders, 0);
  vp::platform::SetSystemWallpaperFolders({"/usr/share/backgrounds", "/usr/share/wallpapers"});
  EXPECT_FALSE(WindowsFolder().endsWith('/'));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RandomShowTest, SavesInTheFileFormAndLoadsBack) {
  // This refers to the live configuration, so the load further down shows through c without
  // fetching it again.
  RandomShowConfig& c = CurrentRandomShow();
  c = RandomShowConfig();
  c.LoopAudio = 1;
  c.ShowFileNames = 0;
  c.RandomReserved = -3;
  c.PictureDelay = 120;
  c.PictureSubfolders = 1;
  // The comma inside the second name tests the quoting: unquoted, it would split the name into two
  // fields.
  c.PictureFolders = QStringList{"/home/u/Pictures", "/media/u/Card, 2"};
  c.AudioFolders = QStringList{};
  ASSERT_EQ(SaveRandomShow(), 0);
  // After the signature come LoopAudio 1, ShowFileNames 0, RandomReserved -3, PictureDelay 120,
  // the picture and audio subfolder flags 1 and 0, then the counts of 2 picture and 0 audio
  // folders. The folders follow, one quoted name to a line.
  EXPECT_EQ(ReadProgramFile("vuemonts.rss"),
            QByteArray("\"Vuemont Plexa\",1,0,-3,120,1,0,2,0\r\n\"/home/u/Pictures\"\r\n\"/media/u/Card, 2\"\r\n"));
  // A copy by value, since the next line overwrites the configuration c refers to.
  const RandomShowConfig saved = c;
  c = DefaultRandomShow();
  CurrentSettings().picinfoFlag = 1;
  LoadRandomShow();
  EXPECT_EQ(c.LoopAudio, 1);
  EXPECT_EQ(c.ShowFileNames, 0);
  EXPECT_EQ(c.RandomReserved, -3);
  EXPECT_EQ(c.PictureDelay, 120);
  EXPECT_EQ(c.PictureSubfolders, 1);
  EXPECT_EQ(c.AudioSubfolders, 0);
  EXPECT_EQ(c.PictureFolders, saved.PictureFolders);
  EXPECT_TRUE(c.AudioFolders.isEmpty());
  EXPECT_EQ(CurrentSettings().picinfoFlag, 0);  // the file's ShowFileNames wins over the settings
  EXPECT_TRUE(messages.empty());
}

TEST_F(RandomShowTest, TakesTheSignatureAndFindsTheFileWithoutRegardToCase) {
  // The counts 1 and 1 make /p the picture folder and /s the audio folder, as picture folders come
  // first.
  WriteProgramFile("VUEMONTS.RSS", "\"Elsewhere\",0,1,0,9,0,1,1,1\r\n\"/p\"\r\n\"/s\"\r\n");
  LoadRandomShow();
  EXPECT_EQ(App().FileSignature, "Elsewhere");
  EXPECT_EQ(CurrentRandomShow().PictureDelay, 9);
  EXPECT_EQ(CurrentRandomShow().AudioFolders, QStringList{"/s"});
  ASSERT_EQ(SaveRandomShow(), 0);
  // The save reuses the name found on disk; a second file in lower case would leave two candidates
  // for the next load.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"VUEMONTS.RSS"});
  EXPECT_TRUE(ReadProgramFile("VUEMONTS.RSS").startsWith("\"Elsewhere\","));
}

TEST_F(RandomShowTest, BadFilesShowTheErrorTextAndApplyNoDefaults) {
  // Fields take effect one by one, so the expected values show where reading stopped. In the first
  // row delay 33 and /one are already stored when the second folder line is missing, so /old2 and
  // /old3 remain. In the second, the word stands where the delay belongs, so 7 stays. 40000
  // exceeds 32767 and fails as a number, while 32767 is accepted and fails only when the lines run
  // out.
  const struct { const char* what; QByteArray content; const char* text; int delay; QStringList pictures; } cases[] = {
      {"too few lines", "\"V\",0,1,0,33,0,0,2,0\r\n\"/one\"\r\n", "Input past end of file", 33, {"/one", "/old2", "/old3"}},
      {"a word for a number", "\"V\",0,1,0,word,0,0,1,0\r\n\"/one\"\r\n", "Type mismatch", 7, {"/old1", "/old2", "/old3"}},
      {"a count beyond 16 bits", "\"V\",0,1,0,44,0,0,40000,0\r\n", "Overflow", 44, {"/old1", "/old2", "/old3"}},
      {"a negative count", "\"V\",0,1,0,44,0,0,-1,0\r\n", "Subscript out of range", 44, {"/old1", "/old2", "/old3"}},
      {"empty", "", "Input past end of file", 7, {"/old1", "/old2", "/old3"}},
      {"binary", QByteArray("\xff\x00\x13\"\x7f,", 6).repeated(1000), "Type mismatch", 7, {"/old1", "/old2", "/old3"}},
      {"a hostile folder count", "\"V\",0,1,0,44,0,0,32767,0\r\n\"/a\"\r\n", "Input past end of file", 44,
       {"/a", "/old2", "/old3"}},
  };
  for (const auto& c : cases) {
    messages.clear();
    RandomShowConfig& r = CurrentRandomShow();
    r = RandomShowConfig();
    r.PictureDelay = 7;
    r.PictureFolders = QStringList{"/old1", "/old2", "/old3"};
    r.AudioFolders = QStringList{"/oldaudio"};
    WriteProgramFile("vuemonts.rss", c.content);
    LoadRandomShow();
    // Comparing the whole list also proves that one bad file gives exactly one message.
    EXPECT_EQ(Texts(), QStringList{c.text}) << c.what;
    EXPECT_EQ(r.PictureDelay, c.delay) << c.what;
    EXPECT_EQ(r.PictureFolders, c.pictures) << c.what;
    // Every case breaks off before an audio folder is read, so the old one must remain.
    EXPECT_EQ(r.AudioFolders, QStringList{"/oldaudio"}) << c.what;
  }
}

// The player looks at the random show ahead of its load: the look changes nothing the load
// would set, says nothing, and gives nothing for a file the load would refuse.
TEST_F(RandomShowTest, APeekReadsTheFileWithoutChangingOrSayingAnything) {
  CurrentRandomShow().PictureDelay = 7;
  CurrentSettings().picinfoFlag = 1;
  // A missing file counts as readable and yields the defaults, whereas a damaged one yields no
  // value at all, not even the delay 9 that was read before the break.
  const struct { const char* what; QByteArray content; bool read; int delay; QStringList pictures; } cases[] = {
      {"no file", {}, true, 15, DefaultRandomShow().PictureFolders},
      {"a whole file", "\"Other\",0,0,0,9,1,0,2,0\r\n\"/p\"\r\n\"/q\"\r\n", true, 9, {"/p", "/q"}},
      {"a file that breaks off", "\"Other\",0,0,0,9,1,0,2,0\r\n\"/p\"\r\n", false, 0, {}},
      {"a word for a number", "\"Other\",0,1,0,word,0,0,1,0\r\n\"/one\"\r\n", false, 0, {}},
  };
  for (const auto& c : cases) {
    QFile::remove(Folder() + "vuemonts.rss");
    // A null content means no file, which differs from an empty file.
    if (!c.content.isNull()) WriteProgramFile("vuemonts.rss", c.content);
    const std::optional<RandomShowConfig> peeked = PeekRandomShow(Folder());
    ASSERT_EQ(peeked.has_value(), c.read) << c.what;
    if (peeked) {
      EXPECT_EQ(peeked->PictureDelay, c.delay) << c.what;
      EXPECT_EQ(peeked->PictureFolders, c.pictures) << c.what;
    }
    // The files carry other delays, the signature Other and in part a ShowFileNames of 0, so a
    // peek that stored anything would show here.
    EXPECT_EQ(CurrentRandomShow().PictureDelay, 7) << c.what;
    EXPECT_EQ(App().FileSignature, "Vuemont Plexa") << c.what;
    EXPECT_EQ(CurrentSettings().picinfoFlag, 1) << c.what;
  }
  EXPECT_TRUE(messages.empty());
}

// Whether the player shows file names is taken from the file only once the file has been read
// whole: a file that breaks off leaves the setting as it was.
TEST_F(RandomShowTest, OnlyACompleteFileDecidesWhetherFileNamesShow) {
  // Where the flag should change, before is the opposite of after. The row with a folder line
  // missing has ShowFileNames 0 in a full header, yet the 1 stays because the one folder it counts
  // never comes.
  const struct {
    const char* what;
    QByteArray content;  // empty: no file
    int before, after;
  } cases[] = {
      {"a short header", "\"V\",0,0,0\r\n", 1, 1},
      {"a folder line missing", "\"V\",0,0,0,15,0,0,1,0\r\n", 1, 1},
      {"a word for a folder count", "\"V\",0,0,0,15,0,0,x,0\r\n\"/p\"\r\n", 1, 1},
      {"a complete file without file names", "\"V\",0,0,0,15,0,0,1,0\r\n\"/p\"\r\n", 1, 0},
      {"a complete file with file names", "\"V\",0,1,0,15,0,0,1,0\r\n\"/p\"\r\n", 0, 1},
      {"no file", "", 0, 1},
  };
  for (const auto& c : cases) {
    QFile::remove(Folder() + "vuemonts.rss");
    if (!c.content.isEmpty()) WriteProgramFile("vuemonts.rss", c.content);
    CurrentSettings().picinfoFlag = static_cast<int16_t>(c.before);
    LoadRandomShow();
    EXPECT_EQ(CurrentSettings().picinfoFlag, c.after) << c.what;
  }
}

// The folders are the bytes of their names; and a program folder whose name is not UTF-8, as
// the settings give it, is where the file is looked for.
TEST_F(RandomShowTest, FoldersAreTheBytesTheyName) {
  // A lone E9 byte is not valid UTF-8, so a path decoded and encoded as plain UTF-8 would not come
  // back the same.
  const QByteArray program = QFile::encodeName(box.Home()) + "/caf\xE9";
  box.Write(vp::core::SettingsFilePath(), "[Vuemont Plexa]\r\nPath=" + program + "\r\n");
  // SetUp has already loaded settings once; loading again makes the new Path take effect, and
  // Folder() then ends in a slash that the file did not give.
  vp::core::LoadSettings();
  EXPECT_EQ(vp::platform::NativePath(Folder()), program + "/");
  RandomShowConfig& c = CurrentRandomShow();
  c.PictureDelay = 42;
  c.PictureFolders = QStringList{vp::platform::PathFromNative("/pics/\xE9t\xE9")};
  // SetUp made only the earlier program folder, and a save into a missing folder fails with error
  // 76.
  ASSERT_TRUE(vp::platform::MakeFolders(Folder()));
  ASSERT_EQ(SaveRandomShow(), 0);
  QFile saved;
  ASSERT_TRUE(vp::platform::OpenRegularFile(saved, vp::platform::PathFromNative(program + "/vuemonts.rss")));
  EXPECT_TRUE(saved.readAll().contains("\r\n\"/pics/\xE9t\xE9\"\r\n"));
  // Clears the configuration so that the delay and the folder below must come from the file.
  c = RandomShowConfig();
  LoadRandomShow();
  EXPECT_EQ(c.PictureDelay, 42);
  EXPECT_EQ(c.PictureFolders, QStringList{vp::platform::PathFromNative("/pics/\xE9t\xE9")});
  EXPECT_TRUE(messages.empty()) << Texts().join("; ").toStdString();
}

TEST_F(RandomShowTest, AFolderThatCannotBeReadAsAFileIsAnError) {
  // A folder takes the file's name, so the name is found but cannot be read, which must not pass
  // for a missing file with its silent defaults.
  QDir().mkpath(Folder() + "vuemonts.rss");
  LoadRandomShow();
  EXPECT_EQ(Texts(), QStringList{"Path/File access error"});
}

TEST_F(RandomShowTest, SaveFailuresShowTheErrorTextAlone) {
  CurrentRandomShow() = DefaultRandomShow();
  CurrentSettings().ProgramFolder = box.Home() + "/nowhere/";
  // A save returns 0 or the error's number, and unlike a load it does not pass over a missing
  // program folder.
  EXPECT_EQ(SaveRandomShow(), 76);
  EXPECT_EQ(Texts(), QStringList{"Path not found"});
  EXPECT_EQ(messages.front().title, "Vuemont Plexa");
}

}  // namespace
