// With several monitors the show plays on the primary one and a screen-saver run covers every
// other monitor in black; on the offscreen platform with two screens side by side.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "Sandbox.h"
#include "Waits.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "player/Player.h"
#include "player/RunPlayer.h"
#include "player/ScreenCovers.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace vp::player {
namespace {

// Covers are found by object name among the top-level windows, so hidden ones do not count and the
// player form is left out.
std::vector<QWidget*> VisibleCovers() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ScreenCover" && w->isVisible()) out.push_back(w);
  return out;
}

class MonitorsTest : public ::testing::Test {
 protected:
  // Puts a custom show of one slide on disk for the player to load. The settings naming TWO.CSS
  // are installed first, because SaveCustomShow is given no name of its own.
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test platform must offer two screens";
    core::Settings fresh;
    fresh.ProgramFolder = sandbox.ProgramFolder();
    fresh.RandomFlag = 0;
    fresh.ActiveShowName = "TWO.CSS";
    fresh.DissolveType = 0;
    fresh.ShowBorder = 0;
    fresh.picinfoFlag = 0;
    core::CurrentSettings() = fresh;
    const QString picture = sandbox.Home() + "/pictures/one.bmp";
    QDir().mkpath(QFileInfo(picture).path());
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(0xff3060c0);
    ASSERT_TRUE(img.save(picture, "BMP"));
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    showdata::GrowSlideList();
    // Clear left the list empty and GrowSlideList added one entry, so SlideCount is the index of
    // the new last slide.
    list[list.SlideCount].PicturePath = picture;
    list[list.SlideCount].Delay = 30;
    QDir().mkpath(sandbox.ProgramFolder());
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
  }

  // Plays the show once and expects `covers` black windows while it runs and none afterwards. A
  // failed ASSERT leaves only this helper, so a test that adds steps after the call must check for
  // failure itself.
  void RunAndCheck(bool testMode, size_t covers) {
    core::App().TestMode = testMode;
    ResetRunFlags();
    PlayerLaunch launch;
    launch.StartSound = false;
    // The QPointer turns null when the form is deleted, which is how the end of the run is noticed
    // below.
    QPointer<Vmplay52> form = ShowPlayerForm(launch);
    ASSERT_TRUE(form);
    ASSERT_TRUE(test::WaitFor("the player showing", 5, [&] { return form && form->isVisible(); }));
    EXPECT_EQ(form->geometry(), QGuiApplication::primaryScreen()->geometry())
        << "the show must fill the primary monitor only";
    const auto shown = VisibleCovers();
    ASSERT_EQ(shown.size(), covers);
    for (QWidget* cover : shown) {
      // Assumes that screen 0 is the primary one. With no covers expected the loop body does not
      // run, and the size check above carries the test.
      EXPECT_EQ(cover->geometry(), QGuiApplication::screens().at(1)->geometry());
      EXPECT_EQ(cover->palette().color(QPalette::Window), QColor(Qt::black));
      EXPECT_TRUE(cover->property("vpNotAForm").toBool());
    }
    // The pointers in `shown` may dangle from here on, so the covers are looked up afresh once the
    // form is gone.
    form->EndNow();
    ASSERT_TRUE(test::WaitFor("the player's end", 8, [&] { return form.isNull(); }));
    EXPECT_TRUE(VisibleCovers().empty()) << "a cover outlived the show";
  }

  test::Sandbox sandbox;
};

// Two screens less the primary one leave one cover.
TEST_F(MonitorsTest, AScreenSaverRunPlaysOnThePrimaryMonitorAndBlacksOutTheOther) { RunAndCheck(false, 1); }

TEST_F(MonitorsTest, ATestRunLeavesTheOtherMonitorAlone) { RunAndCheck(true, 0); }

}  // namespace
}  // namespace vp::player
