// The about box, the information box and the splash.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "DialogFixture.h"
#include "controls/FxLabel.h"
#include "title/FrmAbout.h"
#include "title/infoshow.h"
#include "title/loading.h"
#include "ShowOrder.h"
#include "forms/DataFiles.h"

namespace vp::dialogs {
namespace {

using SmallDialogsTest = test::DialogTest;

TEST_F(SmallDialogsTest, EscClosesTheAboutBoxLikeOkAndTheCreditsKeepCycling) {
  // These starting values fail the checks below if the callback never runs.
  int reached = -1;
  bool okShown = false;
  respond = [&](forms::Form& f) {
    auto& about = static_cast<FrmAbout&>(f);
    // The button is not there from the start, so it is waited for before the credits are. Reaching
    // index 2 takes at least two changes of line, which shows that they go on cycling behind the
    // button.
    WaitFor([&] { return about.Command1->isVisible(); }, "the OK button of the about box");
    okShown = true;
    WaitFor([&] { return about.CreditIndex() >= 2; }, "the third credit line", 20);
    // Read before the key press, while the box is still open.
    reached = about.CreditIndex();
    QTest::keyClick(&about, Qt::Key_Escape);
  };
  forms::Modal<FrmAbout> about;
  ASSERT_TRUE(about.Run());
  EXPECT_TRUE(okShown);
  EXPECT_GE(reached, 2);
  EXPECT_TRUE(about->IsUnloading()) << "Esc must close the about box";
}

TEST_F(SmallDialogsTest, TheCreditsHoldTheFormatLineInBlueAndOnlyRedOrBlueLines) {
  // Without this flag the test would pass even if the format line were absent, since the loop
  // would then have nothing to compare.
  bool formats = false;
  for (const CreditLine& line : CreditLines()) {
    EXPECT_TRUE(line.Colour == QColor(255, 0, 0) || line.Colour == QColor(0, 0, 255)) << line.Text.toStdString();
    if (line.Text == "The program supports JPEG GIF BMP TIF DIB JIF WMF PCX PGA WPG file formats") {
      formats = true;
      EXPECT_EQ(line.Colour, QColor(0, 0, 255));
    }
  }
  EXPECT_TRUE(formats);
}

class InfoBoxTest : public test::DialogTest {
 protected:
  // Opens the box; `tick` ticks its check box before "&Ok". Returns the list's lines.
  QStringList Run(bool tick) {
    // Filled by the callback while the box is open, before the click on Ok closes it; after Run()
    // only this copy is used.
    QStringList lines;
    respond = [&](forms::Form& f) {
      auto& box = static_cast<infoshow&>(f);
      for (int i = 0; i < box.List1->count(); ++i) lines << box.List1->item(i)->text();
      // Set in both directions, so the result does not depend on how the box first showed its
      // check box.
      box.Check1->setChecked(tick);
      box.SSCommand1->click();
    };
    forms::Modal<infoshow> box;
    EXPECT_TRUE(box.Run());
    return lines;
  }
  // Opening for writing empties an existing file, so each call replaces the text of the one
  // before.
  void WriteInfo(const QByteArray& content) {
    QDir().mkpath(core::CurrentSettings().ProgramFolder);
    QFile f(core::CurrentSettings().ProgramFolder + "INFO.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
};

TEST_F(InfoBoxTest, ListsTheLinesOfTheFileWhateverItHolds) {
  // One line takes 21 characters and two for its end, 23 bytes in all. The loop stops at the first
  // size above the limit, so the text is too long by 23 bytes at most.
  QByteArray huge;
  while (huge.size() <= kLargestInfoText) huge += "a line of information\r\n";
  struct Case {
    const char* name;
    QByteArray content;
    QStringList first;  // the first lines expected
    int count;          // -1: any
  };
  // A line end at the very end adds no empty line: the first case has four ends and four lines,
  // its blank third line included. The binary text needs its length of 11 because it holds zero
  // bytes; its control bytes vanish from the list, while 0xff stays as a Latin-1 character.
  const Case cases[] = {
      {"CRLF lines", "First line\r\nSecond, with a comma\r\n\r\nFourth\r\n", {"First line", "Second, with a comma", "", "Fourth"}, 4},
      {"LF lines without a last end", "one\ntwo", {"one", "two"}, 2},
      {"empty", "", {}, 0},
      {"Latin-1", "caf\xe9\r\n", {QString::fromLatin1("caf\xe9")}, 1},
      {"binary", QByteArray("\x00\x01PNG\x1a\xff\x00ok\n", 11), {QString::fromLatin1("PNG\xff" "ok")}, 1},
  };
  for (const Case& c : cases) {
    WriteInfo(c.content);
    const QStringList lines = Run(false);
    // Compares only as many lines as the case names; surplus lines are caught by the count that
    // follows.
    EXPECT_EQ(lines.mid(0, int(c.first.size())), c.first) << c.name;
    if (c.count >= 0) {
      EXPECT_EQ(lines.size(), c.count) << c.name;
    }
  }
  WriteInfo(huge);
  const QStringList lines = Run(false);
  ASSERT_GT(lines.size(), 1);
  EXPECT_EQ(lines.front(), "a line of information");
  EXPECT_TRUE(lines.back().contains("only its first")) << "a cut file must say so: " << lines.back().toStdString();
  // At 23 bytes a line, the part within the limit gives about kLargestInfoText / 23 lines.
  // Together with the closing notice that stays under a twentieth of the limit, which a list of
  // much shorter pieces would exceed.
  EXPECT_LT(lines.size(), int(kLargestInfoText / 20));
}

TEST_F(InfoBoxTest, WithoutItsOwnCopyTheProgramFolderGivesWayToTheShippedFileOrTheBoxSaysWhereItLooked) {
  // No INFO.TXT is written to the program folder here, so the search has to go on to the data
  // folder.
  const QString shipped = sandbox->Write("data/info.txt", "Shipped with the program\n");
  forms::SetProgramDataFolder(QFileInfo(shipped).path());
  EXPECT_EQ(Run(false), QStringList{"Shipped with the program"});
  forms::SetProgramDataFolder(sandbox->Home() + "/no-data");
  const QStringList lines = Run(false);
  // The data folder is a setting of the whole process. It is put back before the checks because a
  // failed ASSERT leaves the test at once.
  forms::SetProgramDataFolder({});
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("info.txt"));
  EXPECT_TRUE(lines[0].contains(core::CurrentSettings().ProgramFolder));
  EXPECT_TRUE(lines[0].contains(sandbox->Home() + "/no-data"));
}

TEST_F(InfoBoxTest, EscClosesTheBoxAndKeepsTheTick) {
  WriteInfo("hello\r\n");
  respond = [](forms::Form& f) {
    auto& box = static_cast<infoshow&>(f);
    box.Check1->setChecked(true);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.IsUnloading()) << "Esc must close the information box";
    // If Esc did not work, the box is closed by hand; otherwise the modal Run() would not come
    // back and the test would hang instead of failing.
    if (!box.IsUnloading()) box.Unload();
  };
  forms::Modal<infoshow> box;
  EXPECT_TRUE(box.Run());
  EXPECT_EQ(core::CurrentSettings().InfoBox, 1) << "the tick the user set is kept";
}

TEST_F(InfoBoxTest, OkStoresTheSwitchOnlyWhenTicked) {
  WriteInfo("hello\r\n");
  // The clear box must come first: the check that no settings file exists makes sense only before
  // StoreSettings creates one.
  Run(false);
  EXPECT_EQ(core::CurrentSettings().InfoBox, 0);
  EXPECT_FALSE(QFile::exists(core::SettingsFilePath())) << "a clear box must leave the settings file untouched";
  StoreSettings({{"Other", "kept"}});
  Run(true);
  EXPECT_EQ(core::CurrentSettings().InfoBox, 1);
  // The number is stored with a leading space, and the entry beside it must survive the write.
  EXPECT_EQ(Stored("Info Box"), " 1");
  EXPECT_EQ(Stored("Other"), "kept");
}

TEST_F(SmallDialogsTest, TheSplashRevealsItsLabelsInChainAndGoesAtItsUnload) {
  ShowSplash();
  ASSERT_TRUE(SplashShown());
  loading* splash = nullptr;
  // ShowSplash() hands back no pointer, so the splash is looked for among the top-level windows by
  // its type.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<loading*>(w)) splash = l;
  ASSERT_NE(splash, nullptr);
  // Each label comes only once the one before it has played its effect to the end.
  const std::vector<controls::FxLabel*> chain = {splash->FXLabel1, splash->FXLabel2, splash->FXLabel6,
                                                 splash->FXLabel3, splash->FXLabel4, splash->FXLabel5};
  // The watch must be in place before the splash is activated, or the first labels could come on
  // screen unrecorded.
  test::ShowOrder order(chain);
  QStringList early;  // labels shown while the one before still played its effect
  order.onShown = [&](QWidget* shown) {
    // Starts at 1 because the first label has none before it. The look happens inside the show
    // event, so it sees whether the previous effect is running at that very moment.
    for (std::size_t i = 1; i < chain.size(); ++i)
      if (chain[i] == shown && chain[i - 1]->effectRunning()) early << shown->objectName();
  };
  splash->activateWindow();
  WaitFor([&] { return splash->FXLabel5->isVisible(); }, "the last label of the splash");
  for (auto* label : chain) EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
  // The chain goes 1, 2, 6, 3, 4, 5, not in the order of the label numbers.
  EXPECT_EQ(order.log, QStringList({"shown FXLabel1", "shown FXLabel2", "shown FXLabel6", "shown FXLabel3",
                                    "shown FXLabel4", "shown FXLabel5"}));
  EXPECT_TRUE(early.isEmpty()) << early.join(", ").toStdString();
  UnloadSplash();
  EXPECT_FALSE(SplashShown());
  UnloadSplash();  // a second unload does nothing
}

}  // namespace
}  // namespace vp::dialogs
