// Shows run inside the program one after another, as the title screen and the editors run
// them, on the offscreen platform with the real sound program: what each run holds while it
// plays, and that nothing of it is left once it has returned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <unistd.h>

#include "Processes.h"
#include "Sandbox.h"
#include "Waits.h"
#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "platform/Cursor.h"
#include "platform/LinkProtocol.h"
#include "platform/MessageBox.h"
#include "platform/WindowFinder.h"
#include "player/Discovery.h"
#include "player/HiddenForm.h"
#include "player/PlayerState.h"
#include "player/RunPlayer.h"
#include "player/SoundLink.h"
#include "player/Vmplay52.h"
#include "showdata/CustomShowFile.h"
#include "showdata/RandomShow.h"
#include "showdata/SlideList.h"
#include "showdata/ShowDataState.h"

namespace vp::player {
namespace {

// What a run held while it played, looked at from a timer inside its wait.
struct Seen {
  bool form = false;
  bool running = false;
  int testRun = -1;
  int cursorCount = 1;
  bool blankCursor = false;
  bool captionHeld = false;
  QString socket;
  bool socketThere = false;
  bool soundProgram = false;
  bool slideShown = false;
  QList<QPointer<QObject>> objects;  // the forms, their controls and timers
};

Vmplay52* PlayerForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<Vmplay52*>(w)) return form;
  return nullptr;
}

QList<QPointer<QObject>> ObjectsOf(Vmplay52* form) {
  QList<QPointer<QObject>> out{form, &form->Tick, &form->Timer1, form->Hidden};
  for (QObject* o : form->findChildren<QObject*>()) out << o;
  for (QObject* o : form->Hidden->findChildren<QObject*>()) out << o;
  return out;
}

QSet<QWidget*> TopLevelWidgets() {
  const QList<QWidget*> all = QApplication::topLevelWidgets();
  return QSet<QWidget*>(all.begin(), all.end());
}

int Alive(const QList<QPointer<QObject>>& objects) {
  int n = 0;
  for (const QPointer<QObject>& o : objects) n += !o.isNull();
  return n;
}

class RunPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("SDL_AUDIODRIVER", "dummy");  // the sound program plays to nowhere
    core::App().TestMode = false;          // as in a configure run: the screen is the show's
    ResetRunFlags();
    showdata::ResetShowData();
    core::Settings fresh;
    fresh.ProgramFolder = sandbox.ProgramFolder();
    fresh.ActiveShowName = "RUN.CSS";
    fresh.DissolveType = 0;
    fresh.ShowBorder = 0;
    fresh.picinfoFlag = 0;
    core::CurrentSettings() = fresh;
    QDir().mkpath(sandbox.ProgramFolder());
    platform::SetMessageResponder([this](const platform::MessageRequest& r) {
      messages << r.text;
      return platform::MsgOk;
    });
    title.setWindowTitle("Vuemont Plexa");  // stands in for the title screen, open throughout
    title.show();
  }
  void TearDown() override {
    if (Vmplay52* form = PlayerForm()) form->EndNow();
    platform::SetMessageResponder({});
    core::App().TestMode = false;
  }

  QString Picture(const QString& name, QRgb colour) {
    const QString path = sandbox.Home() + "/pictures/" + name;
    QDir().mkpath(QFileInfo(path).path());
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "BMP");
    return path;
  }

  void WriteCustomShow() {
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    for (const char* name : {"one.bmp", "two.bmp"}) {
      showdata::GrowSlideList();
      showdata::Slide& s = list[list.SlideCount];
      s.PicturePath = Picture(name, 0xff3060c0);
      s.Delay = 60;
    }
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
  }

  void WriteRandomShow() {
    Picture("random/three.bmp", 0xffc03030);
    showdata::RandomShowConfig& config = showdata::CurrentRandomShow();
    config = showdata::RandomShowConfig();
    config.PictureDelay = 60;
    config.PictureFolders = {sandbox.Home() + "/pictures/random"};
    config.AudioFolders = {};
    ASSERT_EQ(showdata::SaveRandomShow(), 0);
  }

  // Runs the show and looks at it while it plays; the user ends it with a key once its first
  // slide is on display (`during` may do more meanwhile).
  Seen Run(int testRun, const std::function<void(Vmplay52*)>& during = {}) {
    Seen seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      Vmplay52* form = PlayerForm();
      if (!form || form->Unloaded()) return;
      if (!seen.form) {
        seen.form = true;
        seen.running = RunFlags().PlayerRunning;
        seen.testRun = RunFlags().TestRun;
        seen.objects = ObjectsOf(form);
        seen.socket = platform::link::SocketPath(form->Sound->ClientArguments().value(1));
        QObject::connect(form, &Vmplay52::SlideOnDisplay, form, [&seen] { seen.slideShown = true; });
        if (during) during(form);
      }
      seen.cursorCount = std::min(seen.cursorCount, platform::CursorDisplayCount());
      seen.blankCursor |= QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor;
      seen.captionHeld |= !platform::IsCaptionFree(core::kPlayerCaption);
      seen.socketThere |= QFileInfo::exists(seen.socket);
      if (!seen.soundProgram) seen.soundProgram = !test::ProcessesInHome("Vmsound", sandbox.Home()).isEmpty();
      // The key comes once the sound program has been seen, so that its end is watched too.
      if (seen.slideShown && seen.soundProgram) QTest::keyClick(form, Qt::Key_A);
    });
    look.start(50);
    const test::Within run("the run ending on a key once its first slide was on display", 25);
    RunPlayerAndWait(testRun);
    return seen;
  }

  test::Sandbox sandbox;
  QWidget title;
  QStringList messages;
};

TEST_F(RunPlayerTest, AShowRunsAgainAndAgainAndLeavesNothingBehind) {
  WriteCustomShow();
  WriteRandomShow();
  const QSet<QWidget*> windowsBefore = TopLevelWidgets();
  ASSERT_EQ(platform::CursorDisplayCount(), 0);
  const struct {
    bool random;
    int testRun;
  } runs[] = {{false, 0}, {true, 1}, {false, 0}};
  QString firstSocket;
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::Message() << (r.random ? "random show" : "custom show") << ", TestRun " << r.testRun);
    core::CurrentSettings().RandomFlag = r.random ? 1 : 0;
    const Seen seen = Run(r.testRun);

    // While it played: the flags, the screen's cursor, the marker, the link and the sound program.
    ASSERT_TRUE(seen.form);
    EXPECT_TRUE(seen.slideShown);
    EXPECT_TRUE(seen.running);
    EXPECT_EQ(seen.testRun, r.testRun);
    EXPECT_LT(seen.cursorCount, 0);
    EXPECT_TRUE(seen.blankCursor);
    EXPECT_TRUE(seen.captionHeld);
    EXPECT_TRUE(seen.socketThere) << seen.socket.toStdString();
    EXPECT_TRUE(seen.soundProgram);

    // Once it has returned: none of it.
    EXPECT_FALSE(RunFlags().PlayerRunning);
    EXPECT_EQ(RunFlags().TestRun, 0);
    EXPECT_EQ(TopLevelWidgets(), windowsBefore);
    EXPECT_EQ(Alive(seen.objects), 0) << "objects of the run (forms, controls, timers) still alive";
    EXPECT_EQ(platform::CursorDisplayCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(platform::IsCaptionFree(core::kPlayerCaption));
    EXPECT_FALSE(QFileInfo::exists(seen.socket));
    EXPECT_TRUE(test::ChildProcesses(getpid()).isEmpty());
    EXPECT_TRUE(test::WaitFor("the end of the run's sound program", 8,
                              [&] { return test::ProcessesInHome("Vmsound", sandbox.Home()).isEmpty(); }));
    EXPECT_EQ(PictureList().Count(), 0);
    EXPECT_EQ(AudioList().Count(), 0);
    const PlayerState& p = Player();
    EXPECT_FALSE(p.StopRequested);
    EXPECT_EQ(p.PictureIndex, 0);
    EXPECT_TRUE(p.CurrentPath.isEmpty());
    EXPECT_EQ(p.Pictures.Pass(), 0);
    // The link's name is free again, so every run publishes under the same one.
    if (firstSocket.isEmpty()) firstSocket = seen.socket;
    EXPECT_EQ(seen.socket, firstSocket);
  }
  EXPECT_TRUE(title.isVisible());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(RunPlayerTest, ACallWhileAShowRunsReturnsAtOnceAndStartsNoSecondPlayer) {
  WriteCustomShow();
  core::CurrentSettings().RandomFlag = 0;
  int players = 0, testRunAfter = -1;
  bool returned = false;
  const Seen seen = Run(1, [&](Vmplay52*) {
    RunPlayerAndWait(0);
    returned = true;
    for (QWidget* w : QApplication::topLevelWidgets()) players += qobject_cast<Vmplay52*>(w) != nullptr;
    testRunAfter = RunFlags().TestRun;
  });
  ASSERT_TRUE(seen.form);
  EXPECT_TRUE(returned);
  EXPECT_EQ(players, 1);
  EXPECT_EQ(testRunAfter, 1);  // the run in progress keeps its own
  EXPECT_FALSE(RunFlags().PlayerRunning);
  EXPECT_EQ(Alive(seen.objects), 0);
}

}  // namespace
}  // namespace vp::player
