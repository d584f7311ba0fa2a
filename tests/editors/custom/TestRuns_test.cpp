/*
 * Checks the custom show editor's two test runs, button 22 for the whole show and button 16 for
 * the current slide. A callback given to SetShowRunner stands in for the player: it runs inside
 * Press, so it must be installed before the press, and what it finds goes into `seen` for the
 * assertions that follow. Afterwards the slides in memory, the active name and the program folder
 * have to be as they were before the run.
 */
#include "EditorFixture.h"
#include "platform/ScreenSaverSwitch.h"

using namespace vp;
using vp::test::EditorTest;

namespace {

// What the player found when it was started.
struct RunSeen {
  QString activeName;
  QStringList files;
  // Both numbers start at -1 so that a run that recorded nothing cannot pass for an empty show,
  // whose count is 0.
  int loadStatus = -1;
  int slides = -1;
  QString firstPicture;
};

}  // namespace

class TestRunTest : public EditorTest {
 public:
  // The player as the runs use it: it loads the show named by ActiveShowName into memory.
  void PlayerLoadsTheShow() {
    // Name and files are noted before the load. The load then replaces the show in memory, as a
    // player would, so later checks of Slides() prove that the editor put its own show back.
    editors::SetShowRunner([this] {
      RunSeen s;
      s.activeName = ActiveName();
      s.files = ProgramFiles();
      s.loadStatus = showdata::LoadCustomShow();
      s.slides = Slides().SlideCount;
      s.firstPicture = Slides().SlideCount > 0 ? Slides()[1].PicturePath : QString();
      seen.push_back(s);
    });
  }
  std::vector<RunSeen> seen;
};

TEST_F(TestRunTest, ATestPlaysTheWholeShowAndLeavesNoFileAndTheNameAsItWas) {
  WriteShow(QStringLiteral("HOLIDAY.CSS"), 12);
  Open(QStringLiteral("HOLIDAY.CSS"));
  PlayerLoadsTheShow();
  platform::SetSaverActive(true);
  Press(22);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].activeName, QStringLiteral("tdz.css"));
  EXPECT_TRUE(seen[0].files.contains("tdz.css"));
  EXPECT_EQ(seen[0].slides, 12);
  EXPECT_EQ(ActiveName(), QStringLiteral("HOLIDAY.CSS"));
  EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("HOLIDAY.CSS"));
  EXPECT_EQ(ProgramFiles(), QStringList{"HOLIDAY.CSS"});
  EXPECT_FALSE(platform::SaverActive()) << "the display's saver stays off while the editor is open";
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(TestRunTest, APreviewPlaysOneSlideThenTheWholeShowIsBackWithTheSameSlideCurrent) {
  WriteShow(QStringLiteral("Show.css"), 12);
  box.Write(Folder() + "zxz.rss", "left over");
  Open(QStringLiteral("Show.css"));
  // Rows count from 0 and slides from 1: row 2 is slide 3, which the player must find as its first
  // and single picture.
  ClickCell(2, 0);
  PlayerLoadsTheShow();
  Press(16);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].activeName, QStringLiteral("ZXZ.CSS"));
  EXPECT_EQ(seen[0].slides, 1);
  EXPECT_EQ(seen[0].firstPicture, MadeSlide(3).PicturePath);
  EXPECT_TRUE(seen[0].files.contains("ZXZ2.CSS"));
  ASSERT_EQ(Slides().SlideCount, 12);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Slides()[n].Description, MadeSlide(n).Description);
  EXPECT_EQ(View().CurrentSlide, 3);
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(ActiveName(), QStringLiteral("Show.css"));
  EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("Show.css"));
  // No zxz.css or zxz2.css is left; the random show a test left aside is back in its place.
  EXPECT_EQ(ProgramFiles(), (QStringList{"Show.css", "vuemonts.rss"}));
  EXPECT_EQ(test::Sandbox::Read(Folder() + "vuemonts.rss"), "left over");
  EXPECT_TRUE(Button(16)->isEnabled());
}

TEST_F(TestRunTest, NothingPlaysWhenTheTemporarySaveFailsAndTheNameIsKept) {
  WriteShow(QStringLiteral("Show.css"), 4);
  Open(QStringLiteral("Show.css"));
  PlayerLoadsTheShow();
  // Switched after Open, so the show itself loads from the good folder and it is the temporary
  // save that fails.
  core::CurrentSettings().ProgramFolder = UnwritableFolder();
  for (int button : {22, 16}) {
    messages.clear();
    Press(button);
    EXPECT_TRUE(seen.empty()) << "button " << button << " played";
    ASSERT_EQ(messages.size(), 1u) << "button " << button;
    EXPECT_TRUE(messages[0].text.startsWith("Error Saving data ")) << messages[0].text.toStdString();
    EXPECT_EQ(ActiveName(), QStringLiteral("Show.css"));
    EXPECT_EQ(Slides().SlideCount, 4);
  }
}

TEST_F(TestRunTest, APreviewWhoseBackupCannotBeReadBackKeepsTheShowItHad) {
  struct Case {
    const char* name;
    std::function<void(TestRunTest&)> duringRun;
  };
  // Two ways to spoil the backup while the player runs: it is gone, or its first line ends in 12
  // with no slide lines after it.
  const Case cases[] = {
      {"backup removed", [](TestRunTest& t) { QFile::remove(t.Folder() + "ZXZ2.CSS"); }},
      {"backup cut short", [](TestRunTest& t) { t.box.Write(t.Folder() + "ZXZ2.CSS", "\"Vuemont Plexa\",,,,,,,12\r\n"); }},
  };
  for (const Case& c : cases) {
    delete editor.data();
    WriteShow(QStringLiteral("Show.css"), 12);
    Open(QStringLiteral("Show.css"));
    ClickCell(4, 0);
    messages.clear();
    // By now memory holds one slide and the backup is spoiled, so the 12 slides expected below
    // cannot come from either. The lambda holds `c` by reference and is used within this pass of
    // the loop.
    editors::SetShowRunner([this, &c] {
      showdata::LoadCustomShow();  // the player holds the one slide now
      c.duringRun(*this);
    });
    Press(16);
    ASSERT_EQ(Slides().SlideCount, 12) << c.name;
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Slides()[n].PicturePath, MadeSlide(n).PicturePath) << c.name;
    EXPECT_EQ(View().CurrentSlide, 5);
    EXPECT_EQ(ActiveName(), QStringLiteral("Show.css")) << c.name;
    EXPECT_EQ(ProgramFiles(), QStringList{"Show.css"}) << c.name;
    EXPECT_EQ(messages.size(), 1u) << c.name << ": the failed read-back says so";
  }
}

TEST_F(TestRunTest, TheTemporaryFileCleanUpFindsNamesWhateverTheirCase) {
  // The mixed spellings prove that case does not matter; tdz.css and keep.css show that the
  // clean-up leaves other names alone.
  for (const char* name : {"zxz.css", "Zxz2.Css", "tdz.css", "keep.css"}) box.Write(Folder() + name, "x");
  box.Write(Folder() + "ZXZ.RSS", "set aside");
  showdata::DeleteTempFiles();
  // The random show a test set aside is not deleted: it goes back as the random show.
  EXPECT_EQ(ProgramFiles(), (QStringList{"keep.css", "tdz.css", "vuemonts.rss"}));
  EXPECT_EQ(test::Sandbox::Read(Folder() + "vuemonts.rss"), "set aside");
}
