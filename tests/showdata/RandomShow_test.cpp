#include "ShowDataFixture.h"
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
    App().FileSignature = "Vuemont Plexa";
  }
  QString WindowsFolder() const {
    QString f = App().WindowsFolder;
    f.chop(1);
    return f;
  }
};

TEST_F(RandomShowTest, WithoutAFileTheDefaultsHoldTheWindowsFolder) {
  for (const QString& folder : {Folder(), box.Home() + "/no program folder/"}) {
    CurrentSettings().ProgramFolder = folder;
    CurrentRandomShow().PictureDelay = 99;
    CurrentRandomShow().PictureFolders = QStringList{"/a", "/b"};
    CurrentSettings().picinfoFlag = 0;
    LoadRandomShow();
    const RandomShowConfig& c = CurrentRandomShow();
    EXPECT_EQ(c.PictureDelay, 15);
    EXPECT_EQ(c.ShowFileNames, 1);
    EXPECT_EQ(c.LoopAudio, 0);
    EXPECT_EQ(c.PictureSubfolders, 0);
    EXPECT_EQ(c.AudioSubfolders, 0);
    EXPECT_EQ(c.PictureFolders, QStringList{WindowsFolder()});
    EXPECT_EQ(c.AudioFolders, QStringList{WindowsFolder()});
    EXPECT_FALSE(WindowsFolder().endsWith('/'));
    EXPECT_EQ(CurrentSettings().picinfoFlag, 1);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(RandomShowTest, SavesInTheFileFormAndLoadsBack) {
  RandomShowConfig& c = CurrentRandomShow();
  c = RandomShowConfig();
  c.LoopAudio = 1;
  c.ShowFileNames = 0;
  c.RandomReserved = -3;
  c.PictureDelay = 120;
  c.PictureSubfolders = 1;
  c.PictureFolders = QStringList{"/home/u/Pictures", "/media/u/Card, 2"};
  c.AudioFolders = QStringList{};
  ASSERT_EQ(SaveRandomShow(), 0);
  EXPECT_EQ(ReadProgramFile("vuemonts.rss"),
            QByteArray("\"Vuemont Plexa\",1,0,-3,120,1,0,2,0\r\n\"/home/u/Pictures\"\r\n\"/media/u/Card, 2\"\r\n"));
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
  WriteProgramFile("VUEMONTS.RSS", "\"Elsewhere\",0,1,0,9,0,1,1,1\r\n\"/p\"\r\n\"/s\"\r\n");
  LoadRandomShow();
  EXPECT_EQ(App().FileSignature, "Elsewhere");
  EXPECT_EQ(CurrentRandomShow().PictureDelay, 9);
  EXPECT_EQ(CurrentRandomShow().AudioFolders, QStringList{"/s"});
  ASSERT_EQ(SaveRandomShow(), 0);
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"VUEMONTS.RSS"});
  EXPECT_TRUE(ReadProgramFile("VUEMONTS.RSS").startsWith("\"Elsewhere\","));
}

TEST_F(RandomShowTest, BadFilesShowTheErrorTextAndApplyNoDefaults) {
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
    EXPECT_EQ(Texts(), QStringList{c.text}) << c.what;
    EXPECT_EQ(r.PictureDelay, c.delay) << c.what;
    EXPECT_EQ(r.PictureFolders, c.pictures) << c.what;
    EXPECT_EQ(r.AudioFolders, QStringList{"/oldaudio"}) << c.what;
  }
}

TEST_F(RandomShowTest, AFolderThatCannotBeReadAsAFileIsAnError) {
  QDir().mkpath(Folder() + "vuemonts.rss");
  LoadRandomShow();
  EXPECT_EQ(Texts(), QStringList{"Path/File access error"});
}

TEST_F(RandomShowTest, SaveFailuresShowTheErrorTextAlone) {
  CurrentRandomShow() = DefaultRandomShow();
  CurrentSettings().ProgramFolder = box.Home() + "/nowhere/";
  EXPECT_EQ(SaveRandomShow(), 76);
  EXPECT_EQ(Texts(), QStringList{"Path not found"});
  EXPECT_EQ(messages.front().title, "Vuemont Plexa");
}

}  // namespace
