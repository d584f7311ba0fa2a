// The player form in-process on the offscreen platform, on a clock that runs and that the tests
// move on: the load-error label, the password prompt, the no-pictures window, a corrupt show,
// presentation mode, the mouse and the sound items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "../media/image/SlowFile.h"
#include "Sandbox.h"
#include "TextFit.h"
#include "Waits.h"
#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Paths.h"
#include "platform/Clock.h"
#include "platform/LinkClient.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/Registry.h"
#include "platform/ScreenMetrics.h"
#include "player/CaptionText.h"
#include "player/Discovery.h"
#include "player/FrmNoFiles.h"
#include "player/HiddenForm.h"
#include "player/LoadErrors.h"
#include "player/PasswordFrame.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/RunPlayer.h"
#include "player/SoundLink.h"
#include "showdata/CustomShowFile.h"
#include "showdata/RandomShow.h"
#include "showdata/ShowDataState.h"
#include "showdata/SlideList.h"

namespace vp::player {
namespace {

// Real time plus the jumps a test makes. It counts how often it was read, so that a test can
// wait until the player has looked at the time after a jump.
class RunningClock : public platform::Clock {
 public:
  explicit RunningClock(double start) : start_(start) { elapsed_.start(); }
  double SecondsSinceMidnight() const override {
    ++reads_;
    return std::fmod(start_ + jumped_ + elapsed_.elapsed() / 1000.0, 86400.0);
  }
  void Jump(double seconds) {
    jumped_ += seconds;
    readsAtJump_ = reads_;
  }
  // Reads since the last jump.
  int ReadsSinceJump() const { return reads_ - readsAtJump_; }

 private:
  double start_, jumped_ = 0;
  QElapsedTimer elapsed_;
  mutable std::atomic<int> reads_{0};
  int readsAtJump_ = 0;
};

struct TestSlide {
  TestSlide(QString f, QRgb c = 0xff3060c0, QString d = {}, QString a = {}, int e = 0, int sp = 0)
      : file(std::move(f)), colour(c), description(std::move(d)), audio(std::move(a)), effect(e), speed(sp) {}
  QString file;  // empty: a file that is no picture
  QRgb colour;
  QString description;
  QString audio;
  int effect, speed;
};

class PlayerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock);
    core::App().TestMode = true;
    core::Settings fresh;
    fresh.ProgramFolder = sandbox.ProgramFolder();
    fresh.RandomFlag = 0;
    fresh.ActiveShowName = "TEST.CSS";
    fresh.DissolveType = 0;
    fresh.ShowBorder = 0;
    fresh.picinfoFlag = 0;
    core::CurrentSettings() = fresh;
    core::SetTraceEnabled(qEnvironmentVariableIsSet("VP_DUMP_TRACE"));
    ResetRunFlags();
    showdata::ResetShowData();
    platform::SetMessageResponder([this](const platform::MessageRequest& r) {
      messages << r.text;
      return platform::MsgOk;
    });
  }
  void TearDown() override {
    // The probes look at the finished test body's locals: none may run once it has returned.
    probes.clear();
    if (qEnvironmentVariableIsSet("VP_DUMP_TRACE")) std::fprintf(stderr, "%s\n", test::Sandbox::Read(platform::TraceLogPath()).constData());
    if (form) {
      Player().StopRequested = true;
      Player().UsePassword = 0;
      EXPECT_TRUE(test::WaitFor("the player's end after the test", 10, [&] { return form.isNull(); }));
    }
    core::SetTraceEnabled(false);
    platform::SetMessageResponder({});
    platform::SetClock(nullptr);
  }

  void WriteShow(const std::vector<TestSlide>& slides, int delay) {
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    for (const TestSlide& t : slides) {
      QString path = sandbox.Home() + "/pictures/" + (t.file.isEmpty() ? QString("broken.bmp") : t.file);
      if (t.file.isEmpty()) {
        sandbox.Write(path, "this is not a picture at all");
      } else {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(t.colour);
        sandbox.Write(path, {});
        img.save(path, "BMP");
      }
      showdata::GrowSlideList();
      showdata::Slide& s = list[list.SlideCount];
      s.PicturePath = path;
      s.Description = t.description;
      s.Delay = int16_t(delay);
      s.AudioPath = t.audio;
      s.Effect = int16_t(t.effect);
      s.Speed = int16_t(t.speed);
    }
    QDir().mkpath(sandbox.ProgramFolder());
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
  }

  void PasswordSwitch(bool on, const QString& password) {
    sandbox.Write(platform::RegistryFilePath(),
                  QByteArray("[Control Panel\\Desktop]\r\nScreenSaveUsePassword=") + (on ? "1" : "0") + "\r\n");
    core::CurrentSettings().SaverPassword = password;
  }

  void Start() {
    PlayerLaunch launch;
    launch.StartSound = false;
    form = ShowPlayerForm(launch);
    ASSERT_TRUE(form);
    shown = std::make_unique<QSignalSpy>(form.data(), &Vmplay52::SlideOnDisplay);
  }

  ::testing::AssertionResult WaitForSlides(int count, double seconds = 8) {
    return test::WaitFor("slide " + std::to_string(count) + " on display", seconds,
                         [&] { return shown->count() >= count; });
  }
  QString ShownPath(int i) const { return shown->at(i).at(1).toString(); }
  ::testing::AssertionResult WaitForEnd(double seconds = 8) {
    return test::WaitFor("the end of the run", seconds, [&] { return form.isNull(); });
  }
  ::testing::AssertionResult WaitForPrompt(bool open) {
    return test::WaitFor(open ? "the password prompt opening" : "the password prompt closing", 10,
                         [&] { return form->Frame1->isVisible() == open; });
  }
  // Lets the Tick timer run `ticks` times: what a tick would do with a flag set meanwhile is done.
  ::testing::AssertionResult WaitForTicks(int ticks) {
    QSignalSpy spy(&form->Tick, &QTimer::timeout);
    return test::WaitFor(std::to_string(ticks) + " ticks of the player", 5, [&] { return spy.count() >= ticks; });
  }
  // Does `act` once `ready` holds, looking every 20 ms from a timer: the player may be inside a
  // wait of its own (for a click, for the error label's 8 seconds), where the test's waits
  // do not look.
  void OnceWhen(std::function<bool()> ready, std::function<void()> act) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, ready = std::move(ready), act = std::move(act)] {
      if (!ready()) return;
      t->stop();
      act();
    });
    t->start(20);
    probes.push_back(std::move(timer));
  }
  // Presentation mode: the scheduler waits for a click before the next slide.
  static bool WaitingForClick() { return Player().Busy && !Player().NextReady; }
  QString TraceText() const { return QString::fromLocal8Bit(test::Sandbox::Read(platform::TraceLogPath())); }
  void PressKey(Qt::Key key = Qt::Key_A) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
    QTest::keyClick(target, key);
  }

  test::Sandbox sandbox;
  RunningClock clock{40000};
  QStringList messages;
  QPointer<Vmplay52> form;
  std::unique_ptr<QSignalSpy> shown;
  std::vector<std::unique_ptr<QTimer>> probes;
};

TEST_F(PlayerFormTest, UnloadablePictureShowsItsErrorForEightSecondsThenTheNext) {
  WriteShow({{QString()}, {"one.bmp"}, {"two.bmp"}}, 30);
  Start();
  controls::FxLabel* label = form->FXLabelBadFile;
  QString caption;
  int status = 0, slidesMeanwhile = -1;
  bool stillUpAfterSeven = false;
  // The scheduler is held inside the error's wait, so the look happens from a timer.
  int phase = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    // The label shows before its text is set: the look waits for the text.
    if (phase == 0 && label->isVisible() && label->caption().contains("could not be displayed")) {
      caption = label->caption();
      status = form->Hidden->FXImage1->loadStatus();
      clock.Jump(6.5);
      phase = 1;
    } else if (phase == 1 && clock.ReadsSinceJump() >= 3) {
      // The error's wait has looked at the time since the jump: the label must still be up.
      stillUpAfterSeven = label->isVisible();
      slidesMeanwhile = int(shown->count());
      clock.Jump(2);
      phase = 2;
    }
  });
  probe.start(20);
  ASSERT_TRUE(WaitForSlides(1, 15));
  const QString broken = showdata::CurrentSlideList()[1].PicturePath;
  EXPECT_LT(status, 0);
  EXPECT_FALSE(LoadErrorReason(status).isEmpty());
  EXPECT_EQ(caption, broken + "  could not be displayed because --  " + LoadErrorReason(status));
  EXPECT_TRUE(stillUpAfterSeven);
  EXPECT_EQ(slidesMeanwhile, 0);
  EXPECT_EQ(phase, 2);
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(ShownPath(0).endsWith("/one.bmp"));

  PressKey();
  EXPECT_TRUE(WaitForEnd());
  EXPECT_FALSE(RunFlags().PlayerRunning);
}

TEST_F(PlayerFormTest, ShowWhoseEveryPictureFailsEndsOnceEachHasFailed) {
  WriteShow({{QString()}, {QString()}}, 5);
  showdata::CurrentSlideList()[2].PicturePath = sandbox.Write("pictures/also-broken.gif", "no picture either");
  ASSERT_EQ(showdata::SaveCustomShow(), 0);
  Start();
  QStringList errors;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!form || !form->FXLabelBadFile->isVisible()) return;
    // The label shows before its text is set: the look waits for the text.
    const QString caption = form->FXLabelBadFile->caption();
    if (!caption.contains("could not be displayed")) return;
    if (!errors.isEmpty() && errors.last() == caption) return;
    errors << caption;
    clock.Jump(8.5);  // each message stays its 8 seconds
  });
  probe.start(50);
  EXPECT_TRUE(WaitForEnd(15));
  // Each picture failed once, then the run ended.
  ASSERT_EQ(errors.size(), 2) << errors.join(" | ").toStdString();
  EXPECT_TRUE(errors[0].startsWith(showdata::CurrentSlideList()[1].PicturePath + "  could not be displayed"));
  EXPECT_TRUE(errors[1].startsWith(showdata::CurrentSlideList()[2].PicturePath + "  could not be displayed"));
  EXPECT_EQ(shown->count(), 0);
}

TEST_F(PlayerFormTest, KeyDuringTheErrorMessageEndsTheShowAtOnce) {
  WriteShow({{QString()}, {"one.bmp"}}, 5);
  Start();
  double shownAt = -1;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (shownAt < 0 && form && form->FXLabelBadFile->isVisible()) {
      shownAt = clock.SecondsSinceMidnight();
      PressKey();
    }
  });
  probe.start(50);
  ASSERT_TRUE(WaitForEnd(15));
  ASSERT_GE(shownAt, 0);
  EXPECT_LT(clock.SecondsSinceMidnight() - shownAt, 8.0);  // not held for the message's time
  EXPECT_EQ(shown->count(), 0);
}

TEST_F(PlayerFormTest, PasswordPromptStandsBetweenTheKeyAndTheEnd) {
  enum class Leave { TypeLower, TypeUpper, WrongThenCancel, TimeOut };
  for (Leave how : {Leave::TypeLower, Leave::TypeUpper, Leave::WrongThenCancel, Leave::TimeOut}) {
    SCOPED_TRACE(int(how));
    WriteShow({{"one.bmp"}, {"two.bmp", 0xffc03030}}, 60);
    PasswordSwitch(true, "SECRET");
    Start();
    ASSERT_TRUE(WaitForSlides(1));
    PressKey();
    PasswordFrame* frame = form->Frame1;
    ASSERT_TRUE(WaitForPrompt(true));
    EXPECT_EQ(frame->title(), "Slide Show Screen Saver");
    EXPECT_TRUE(frame->Text1->text().isEmpty());
    EXPECT_FALSE(Player().StopRequested);

    if (how == Leave::TypeLower || how == Leave::TypeUpper) {
      // No Ok needed: the right text, in either case, ends the run.
      QTest::keyClicks(frame->Text1, how == Leave::TypeLower ? "secret" : "SECRET");
      EXPECT_TRUE(WaitForEnd());
      continue;
    }
    if (how == Leave::WrongThenCancel) {
      QTest::keyClicks(frame->Text1, "wrong");
      QTest::keyClick(frame->Text1, Qt::Key_Return);
      EXPECT_TRUE(frame->Label2->isVisible());
      EXPECT_EQ(frame->Label2->text(), "Invalid password!");
      EXPECT_TRUE(frame->Text1->text().isEmpty());
      EXPECT_TRUE(frame->isVisible());
      // The warning goes as soon as the next try is typed.
      QTest::keyClicks(frame->Text1, "s");
      EXPECT_FALSE(frame->Label2->isVisible()) << "the warning stays up while the next password is typed";
      QTest::mouseClick(frame->Command2, Qt::LeftButton);
    } else {
      QSignalSpy looked(&form->Timer1, &ClockTimer::ClockChecked);
      clock.Jump(59);
      looked.clear();
      ASSERT_TRUE(test::WaitFor("the prompt's timer looking at the clock", 3, [&] { return looked.count() > 0; }));
      EXPECT_TRUE(frame->isVisible());
      clock.Jump(1.5);  // a minute without the right password
    }
    ASSERT_TRUE(WaitForPrompt(false));
    EXPECT_FALSE(Player().StopRequested);
    // The show goes on with the next slide once the display time is over.
    clock.Jump(61);
    ASSERT_TRUE(WaitForSlides(2));
    EXPECT_TRUE(ShownPath(1).endsWith("/two.bmp"));
    PressKey();
    ASSERT_TRUE(WaitForPrompt(true));
    QTest::keyClicks(frame->Text1, "Secret");
    EXPECT_TRUE(WaitForEnd());
  }
}

// Between two slides the picture on display is cleared first, unless the dissolve is off: the
// block dissolve of a fresh set-up, or the picture leaving the way it came.
TEST_F(PlayerFormTest, TheDissolveClearsThePictureBeforeTheNextSlide) {
  struct Case {
    const char* what;
    int dissolve;
    bool clears;
  };
  const Case cases[] = {
      {"the default", core::Settings{}.DissolveType, true},
      {"the effect's own way", 2, true},
      {"off", 0, false},
  };
  ASSERT_EQ(cases[0].dissolve, 1) << "a fresh set-up dissolves in blocks";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::CurrentSettings().DissolveType = int16_t(c.dissolve);
    WriteShow({{"one.bmp", 0xffffffff, {}, {}, 5, 10}, {"two.bmp", 0xffc03030, {}, {}, 5, 10}}, 60);
    Start();
    ASSERT_TRUE(WaitForSlides(1));
    // The clearing runs inside the form's own drawing: a timer looks at it from there.
    bool sawClearing = false;
    int darkest = 255;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, form.data(), [&] {
      if (!form || !form->FXImage1->clearEnabled()) return;
      sawClearing = true;
      const QImage frame = form->FXImage1->grab().toImage();
      for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8) darkest = std::min(darkest, qGray(frame.pixel(x, y)));
    });
    look.start(5);
    clock.Jump(61);
    ASSERT_TRUE(WaitForSlides(2, 20));
    look.stop();
    EXPECT_EQ(sawClearing, c.clears);
    if (c.clears) {
      EXPECT_LT(darkest, 64) << "the white picture was cleared away";
    }
    EXPECT_TRUE(ShownPath(1).endsWith("/two.bmp"));
    Player().StopRequested = true;
    ASSERT_TRUE(WaitForEnd());
  }
}

// A key while the next picture is still being read cuts its preload short and asks for the
// password; Cancel there goes on with that very picture, not the one after it.
TEST_F(PlayerFormTest, CancelAtThePromptLoadsThePictureWhosePreloadWasCut) {
  WriteShow({{"one.bmp"}, {"two.bmp", 0xffc03030}, {"three.bmp", 0xff30c030}}, 60);
  const QString two = sandbox.Home() + "/pictures/two.bmp";
  const QByteArray twoBytes = test::Sandbox::Read(two);
  ASSERT_TRUE(QFile::remove(two));
  test::image::SlowFile slow(two);  // the picture arrives when the test writes it
  PasswordSwitch(true, "SECRET");
  Start();
  // The player waits for the picture inside a load of its own: the test acts from timers.
  int statusAtPrompt = 0;
  bool cancelled = false;
  OnceWhen([&] { return slow.ReaderArrived() && shown->count() >= 1; }, [&] { PressKey(); });
  OnceWhen([&] { return form && form->Frame1->isVisible(); },
           [&] {
             statusAtPrompt = Player().LastLoadStatus;
             slow.Release(twoBytes);
             QTest::mouseClick(form->Frame1->Command2, Qt::LeftButton);
             cancelled = true;
           });
  ASSERT_TRUE(test::WaitFor("Cancel at the password prompt", 20, [&] { return cancelled && !form->Frame1->isVisible(); }));
  EXPECT_EQ(statusAtPrompt, controls::LoadCancelled) << "the key cut the preload short";
  clock.Jump(61);
  ASSERT_TRUE(WaitForSlides(2, 20));
  EXPECT_TRUE(ShownPath(1).endsWith("/two.bmp")) << ShownPath(1).toStdString();
}

TEST_F(PlayerFormTest, EveryTextOfThePlayerFitsItsControlOnSmallAndLargeScreens) {
  // The error label of a picture under a long folder, a long caption and the password prompt
  // with its warning, each looked at while it is on screen.
  const QString folder = "pictures/a folder whose name goes on and on for quite a while/and another one below it";
  const QString description =
      "A description that a user typed for this slide, long enough to need more room than a small screen has "
      "across its whole width";
  for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
    SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
    // A third slide keeps the broken one from being preloaded again while the test looks on.
    WriteShow({{QString()}, {"one.bmp", 0xff3060c0, description}, {"two.bmp"}}, 60);
    showdata::CurrentSlideList()[1].PicturePath = sandbox.Write(folder + "/broken-picture.bmp", "no picture");
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
    core::CurrentSettings().picinfoFlag = 1;
    PasswordSwitch(true, "SECRET");
    Start();
    form->resize(screen);
    QStringList reports;
    QString error;
    // The label shows before its text is set: the look waits for the text.
    OnceWhen(
        [&] {
          return form && form->FXLabelBadFile->isVisible() &&
                 form->FXLabelBadFile->caption().contains("could not be displayed");
        },
        [&] {
          reports << test::TextFitReport(form);
          error = form->FXLabelBadFile->caption();
          clock.Jump(8.5);
        });
    // The start, the error's look and the first transition run on real time: a loaded machine
    // needs longer than the usual deadline.
    ASSERT_TRUE(WaitForSlides(1, 20));
    ASSERT_EQ(reports.size(), 1);
    // Shortened or not, the error names the picture and gives the whole reason.
    EXPECT_TRUE(error.startsWith(sandbox.Home())) << error.toStdString();
    EXPECT_TRUE(error.endsWith("/broken-picture.bmp  could not be displayed because --  " + LoadErrorReason(-2)))
        << error.toStdString();
    EXPECT_TRUE(form->FXLabel1->isVisible());
    EXPECT_EQ(form->FXLabel1->caption().simplified().left(20), description.left(20));
    reports << test::TextFitReport(form);

    PressKey();
    PasswordFrame* frame = form->Frame1;
    ASSERT_TRUE(WaitForPrompt(true));
    QTest::keyClicks(frame->Text1, "wrong");
    QTest::keyClick(frame->Text1, Qt::Key_Return);
    ASSERT_TRUE(frame->Label2->isVisible());
    reports << test::TextFitReport(form);
    for (const QString& report : reports) EXPECT_TRUE(report.isEmpty()) << report.toStdString();
    QTest::keyClicks(frame->Text1, "secret");
    EXPECT_TRUE(WaitForEnd());
  }
  core::CurrentSettings().picinfoFlag = 0;
}

TEST_F(PlayerFormTest, WhiteCaptionStaysReadableOnAWhitePictureAndFrame) {
  WriteShow({{"white.bmp", 0xffffffff, "Harbour at dusk"}}, 60);
  core::Settings& s = core::CurrentSettings();
  s.picinfoFlag = 1;
  s.Scale_Flag = 1;
  s.Screen_Percent = 100;
  s.ShowBorder = 1;
  s.InnerBevelColor1 = s.InnerBevelColor2 = s.OuterBevelColor1 = s.OuterBevelColor2 = 15;
  s.BorderColor = 15;
  Start();
  form->resize(800, 600);  // the picture's shape: it fills the screen
  ASSERT_TRUE(WaitForSlides(1));
  // Where the caption belongs: centred on the bottom edge.
  const QRect at = form->FXLabel1->geometry();
  EXPECT_EQ(at.bottom(), form->height() - 1);
  EXPECT_LE(std::abs(at.center().x() - form->width() / 2), 1);
  const QImage shot = form->grab(at).toImage();
  int dark = 0, white = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const int grey = qGray(shot.pixel(x, y));
      dark += grey < 80;
      white += grey > 240;
    }
  // White letters with a dark ring round them, on white.
  EXPECT_GT(dark, shot.width() / 2);
  EXPECT_GT(white, shot.width() * shot.height() / 4);
}

TEST_F(PlayerFormTest, SlidesWithAnyEffectNumberGoOnToTheNext) {
  // The clearing target and numbers outside the catalogue, as a hand-edited show may hold them.
  const int effects[] = {51, 200, -7, 32767, 0};
  std::vector<TestSlide> slides;
  for (int i = 0; i < int(std::size(effects)); ++i)
    slides.push_back({QString("p%1.bmp").arg(i), qRgb(40 * i, 90, 200), {}, {}, effects[i], 10});
  WriteShow(slides, 60);
  Start();
  for (int i = 0; i < int(std::size(effects)); ++i) {
    SCOPED_TRACE(effects[i]);
    ASSERT_TRUE(WaitForSlides(i + 1));
    EXPECT_TRUE(ShownPath(i).endsWith(QString("/p%1.bmp").arg(i)));
    clock.Jump(61);
  }
  PressKey();
  EXPECT_TRUE(WaitForEnd());
}

TEST_F(PlayerFormTest, KeyEndsTheRunEvenWhenTheTickWasLeftOff) {
  // Should a drawing never report its end, the scheduler's tick stays off; input must still end
  // the run rather than leave a screen saver that only a signal ends.
  WriteShow({{"one.bmp"}}, 60);
  Start();
  ASSERT_TRUE(WaitForSlides(1));
  form->Tick.stop();
  PressKey();
  EXPECT_TRUE(WaitForEnd());
}

TEST_F(PlayerFormTest, BorderGoesAroundThePictureWhichKeepsItsShape) {
  struct Case {
    int percent;
    int scale;
  };
  const Case cases[] = {{20, 1}, {100, 1}, {50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "% scale " << c.scale);
    WriteShow({{"one.bmp"}}, 60);  // 160 x 120
    core::Settings& s = core::CurrentSettings();
    s.ShowBorder = 1;
    s.Screen_Percent = c.percent;
    s.Scale_Flag = int16_t(c.scale);
    Start();
    form->resize(800, 600);
    ASSERT_TRUE(WaitForSlides(1));
    const int frame = s.OuterBevelSize + s.BorderSize + s.InnerBevelSize;  // the default bevels are on
    const QRect control = form->FXImage1->geometry();
    const QRect picture = control.adjusted(frame, frame, -frame, -frame);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 160.0 / 120.0, 0.015)
        << picture.width() << "x" << picture.height();
    EXPECT_TRUE(form->rect().contains(control)) << control.x() << "," << control.y() << " " << control.width()
                                                << "x" << control.height();
    if (c.scale == 0) {
      EXPECT_EQ(picture.size(), QSize(160, 120));  // its own size, framed
    }
    PressKey();
    ASSERT_TRUE(WaitForEnd());
  }
}

// A hand-edited screen share outside 10 to 100 per cent is taken as the nearest bound, as the
// options dialog takes it: 800 made the player draw a picture eight times the screen's size.
TEST_F(PlayerFormTest, AScreenShareOutsideItsBoundsIsTakenAsTheNearestBound) {
  const auto placed = [this](int percent) {
    WriteShow({{"one.bmp"}}, 60);
    core::Settings& s = core::CurrentSettings();
    s.ShowBorder = 0;
    s.Scale_Flag = 1;
    s.Screen_Percent = percent;
    Start();
    form->resize(800, 600);
    EXPECT_TRUE(WaitForSlides(1));
    const QRect control = form->FXImage1->geometry();
    PressKey();
    EXPECT_TRUE(WaitForEnd());
    return control;
  };
  const struct {
    int stored, bound;
  } cases[] = {{800, 100}, {10000, 100}, {101, 100}, {9, 10}, {0, 10}, {-40, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(placed(c.stored), placed(c.bound));
  }
}

TEST_F(PlayerFormTest, TestRunsAndPresentationModeNeverAskForThePassword) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "test run" : "presentation mode");
    WriteShow({{"one.bmp"}, {"two.bmp"}}, 60);
    PasswordSwitch(true, "SECRET");
    RunFlags().TestRun = run == 0 ? 1 : 0;
    core::CurrentSettings().Presentation_Mode = run == 1 ? 1 : 0;
    Start();
    ASSERT_TRUE(WaitForSlides(1));
    PressKey();
    EXPECT_TRUE(WaitForEnd());
    EXPECT_EQ(core::CurrentSettings().SaverPassword, "SECRET");  // kept for the next save
  }
  RunFlags().TestRun = 0;
}

TEST_F(PlayerFormTest, ShowWithoutPicturesShowsTheNoPicturesWindowThenEnds) {
  WriteShow({}, 5);
  PasswordSwitch(true, "SECRET");
  QString caption, text;
  bool modal = false;
  // The window is modal: the look happens from a timer inside its wait.
  OnceWhen([] { return qobject_cast<FrmNoFiles*>(QApplication::activeModalWidget()) != nullptr; },
           [&] {
             auto* w = qobject_cast<FrmNoFiles*>(QApplication::activeModalWidget());
             modal = true;
             caption = w->windowTitle();
             text = w->Label1->text();
             EXPECT_EQ(test::TextFitReport(w).toStdString(), "");
             clock.Jump(7.5);
           });
  Start();
  EXPECT_TRUE(modal);
  EXPECT_EQ(caption, "No pictures to display!");
  EXPECT_TRUE(text.startsWith("Vuemont has found NO pictures in the current Vuemont configuration."));
  EXPECT_TRUE(WaitForEnd());  // without a password
  EXPECT_EQ(shown->count(), 0);
}

// A random show without pictures says so once. A run inside the program (the title screen's)
// then goes back to the window that started it; the screen saver's run ends the program.
TEST_F(PlayerFormTest, ARandomShowWithoutPicturesSaysSoAndEndsOnlyTheScreenSaversRun) {
  struct Ended {};
  core::SetProcessExitHook([](int) { throw Ended{}; });
  QDir().mkpath(sandbox.Home() + "/empty");
  sandbox.Write(sandbox.ProgramFolder() + "vuemonts.rss",
                "\"Vuemont Plexa\",0,1,0,5,0,0,1,0\r\n\"" + QFile::encodeName(sandbox.Home()) + "/empty\"\r\n");
  core::CurrentSettings().RandomFlag = 1;
  bool noFilesShown = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (qobject_cast<FrmNoFiles*>(QApplication::activeModalWidget())) noFilesShown = true;
  });
  probe.start(20);
  const QString said = NoPicturesMessage({sandbox.Home() + "/empty"});

  bool ended = false;
  try {
    PlayerLaunch launch;
    launch.StartSound = false;
    RunPlayerAndWait(0, launch);
  } catch (const Ended&) {
    ended = true;
  }
  EXPECT_FALSE(ended) << "the title screen's run ended the program";
  EXPECT_EQ(messages, QStringList{said});
  EXPECT_FALSE(noFilesShown) << "a second window said the same";
  EXPECT_FALSE(RunFlags().PlayerRunning);

  messages.clear();
  PlayerLaunch saver;
  saver.StartSound = false;
  saver.EndProgramWithoutPictures = true;
  EXPECT_THROW(ShowPlayerForm(saver), Ended);
  EXPECT_EQ(messages, QStringList{said});
  core::SetProcessExitHook(nullptr);
  std::vector<QPointer<QWidget>> left;  // what the program's end would have taken
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Vmplay52*>(w)) left.emplace_back(w);
  for (const QPointer<QWidget>& w : left) delete w.data();
}

// A show that cannot be loaded holds no pictures: after the two messages the no-pictures window
// says so for its 7 seconds, and the run ends without asking for the password.
TEST_F(PlayerFormTest, AShowThatCannotBeLoadedSaysSoThenShowsTheNoPicturesWindow) {
  const struct {
    const char* what;
    QByteArray file;  // empty: no file at all
    QString first;
  } cases[] = {
      {"corrupt", "\"Vuemont Plexa\",,,,,,,5\r\n\"/p/a.bmp\",\"\",5,0,0,\"\",0\r\n",
       "The custom Vuemont file TEST.CSS is corrupt!   "},
      {"missing", {}, "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    QFile::remove(sandbox.ProgramFolder() + "TEST.CSS");
    if (!c.file.isEmpty()) sandbox.Write(sandbox.ProgramFolder() + "TEST.CSS", c.file);
    PasswordSwitch(true, "SECRET");
    QStringList messagesBeforeTheWindow;
    bool noFilesShown = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (noFilesShown || !qobject_cast<FrmNoFiles*>(QApplication::activeModalWidget())) return;
      noFilesShown = true;
      messagesBeforeTheWindow = messages;
      clock.Jump(7.5);
    });
    probe.start(50);
    Start();
    EXPECT_TRUE(WaitForEnd()) << "the run did not end";
    EXPECT_TRUE(noFilesShown) << "no window said that there are no pictures";
    ASSERT_EQ(messagesBeforeTheWindow.size(), 2);
    EXPECT_TRUE(messagesBeforeTheWindow[0].startsWith(c.first)) << messagesBeforeTheWindow[0].toStdString();
    EXPECT_EQ(messagesBeforeTheWindow[1], "TEST.CSS was not able to be loaded!");
    EXPECT_EQ(shown->count(), 0);
  }
}

// A picture is shown whatever bytes its name holds, from a custom show's file or found in a
// random show's folder; a caption shows the name as well as it can be read.
TEST_F(PlayerFormTest, PicturesWhoseNamesAreNotUtf8AreShownAndCaptionedReadably) {
  const QByteArray folder = QFile::encodeName(sandbox.Home()) + "/caf\xE9";
  ASSERT_TRUE(platform::MakeFolders(platform::PathFromNative(folder)));
  const QString path = platform::PathFromNative(folder + "/\xC9T\xC9.bmp");
  QImage img(160, 120, QImage::Format_RGB32);
  img.fill(0xff3060c0);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(img.save(&buffer, "BMP"));
  const int fd = ::open(platform::NativePath(path).constData(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bmp.constData(), size_t(bmp.size())), bmp.size());
  ::close(fd);

  for (const bool random : {false, true}) {
    SCOPED_TRACE(random ? "random show" : "custom show");
    messages.clear();
    core::CurrentSettings().RandomFlag = random ? 1 : 0;
    if (random) {
      showdata::RandomShowConfig& config = showdata::CurrentRandomShow();
      config = showdata::RandomShowConfig();
      config.ShowFileNames = 1;
      config.PictureFolders = {platform::PathFromNative(folder)};
      config.AudioFolders = {};
      ASSERT_EQ(showdata::SaveRandomShow(), 0);
    } else {
      WriteShow({}, 30);
      showdata::GrowSlideList();
      showdata::CurrentSlideList()[1].PicturePath = path;
      showdata::CurrentSlideList()[1].Delay = 30;
      ASSERT_EQ(showdata::SaveCustomShow(), 0);
    }
    Start();
    ASSERT_TRUE(WaitForSlides(1)) << messages.join("; ").toStdString();
    EXPECT_EQ(platform::NativePath(ShownPath(0)), platform::NativePath(path));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    if (random) {
      EXPECT_EQ(form->FXLabel1->caption(), " " + (sandbox.Home() + QString::fromUtf8("/café/été.bmp")).toLower() + " ");
    }
    PressKey();
    EXPECT_TRUE(WaitForEnd());
  }
}

TEST_F(PlayerFormTest, PresentationModeAdvancesOnClicksAndIgnoresTheMouse) {
  WriteShow({{"one.bmp"}, {"two.bmp"}, {"three.bmp"}}, 30);
  core::CurrentSettings().Presentation_Mode = 1;
  Start();
  ASSERT_TRUE(WaitForSlides(1));
  clock.Jump(5);  // well past the 2 seconds: the scheduler now waits for a click inside its tick
  bool stillWaiting = false, movesTaken = false;
  OnceWhen(WaitingForClick, [&] {
    for (int x = 0; x < 1800; x += 300) QTest::mouseMove(form, QPoint(x % form->width(), 10));
    movesTaken = true;
    // Mouse movement neither advances nor ends the show: the wait for the click goes on.
    stillWaiting = WaitingForClick() && !Player().AdvanceClicked && !Player().StopRequested && shown->count() == 1;
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(5, 5));
  });
  ASSERT_TRUE(WaitForSlides(2));
  EXPECT_TRUE(movesTaken);
  EXPECT_TRUE(stillWaiting);
  EXPECT_TRUE(ShownPath(1).endsWith("/two.bmp"));
  // A click on the picture counts too, even while the slide is still up.
  QTest::mouseClick(form->FXImage1, Qt::LeftButton, {}, QPoint(5, 5));
  clock.Jump(3);
  ASSERT_TRUE(WaitForSlides(3));
  clock.Jump(3);
  OnceWhen(WaitingForClick, [&] { PressKey(); });  // a key ends the wait for the click, and the run
  EXPECT_TRUE(WaitForEnd());
}

TEST_F(PlayerFormTest, MouseDriftKeepsTheShowAndAJumpEndsIt) {
  WriteShow({{"one.bmp"}}, 60);
  Start();
  ASSERT_TRUE(WaitForSlides(1));
  const int step = 1200 / platform::PixelSizeX();  // exactly 1200 twips
  const int steps = form->width() / step - 1;
  // Far across the screen and back in steps of 1200 twips: a drift, however long.
  for (int i = 0; i <= steps; ++i) QTest::mouseMove(form, QPoint(i * step, 3));
  for (int i = steps; i >= 0; --i) QTest::mouseMove(form, QPoint(i * step, 3 + (steps - i) * step / 4));
  ASSERT_TRUE(WaitForTicks(2));  // a stop would have ended the run at a tick
  EXPECT_TRUE(form);
  EXPECT_FALSE(Player().StopRequested);
  QTest::mouseMove(form, QPoint(step + 1, 3 + steps * step / 4));  // 1200 twips and a pixel
  EXPECT_TRUE(Player().StopRequested);
  EXPECT_TRUE(WaitForEnd());
}

TEST_F(PlayerFormTest, SoundItemsFollowTheSlides) {
  const QString wav = sandbox.Write("sounds/a.wav", "RIFF");
  WriteShow({{"one.bmp", 0xff3060c0, "", wav}, {"two.bmp"}, {"three.bmp", 0xff3060c0, "", wav}}, 1);
  core::CurrentSettings().AudioMix = 0;
  Start();
  platform::LinkClient client;
  QStringList commands, files;
  QObject::connect(&client, &platform::LinkClient::valueChanged, [&](const QString& item, const QString& v) {
    (item == kCommandItem ? commands : files) << v;
  });
  client.ConnectToServer(QStringLiteral("VmPlexa.VmPlexa.link"), kLinkApplication, kLinkTopic);
  client.Link(kCommandItem);
  client.Link(kFileNameItem);
  ASSERT_TRUE(WaitForSlides(3));
  PressKey();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(test::WaitFor("the END command reaching the sound program", 3, [&] { return commands.contains("END"); }));
  if (!commands.isEmpty() && commands.first().isEmpty()) commands.removeFirst();  // before the start
  if (!files.isEmpty() && files.first().isEmpty()) files.removeFirst();
  // Separate sounds; slide 2 has none and changes nothing.
  EXPECT_EQ(commands, (QStringList{"CLI4", "", "CLP0", "", "CLP0", "END"}));
  EXPECT_EQ(files, (QStringList{wav, "", wav}));
}

TEST_F(PlayerFormTest, DisplayTimeOfASlideWithoutCaptionStartsWhenItsTransitionEnds) {
  // The first slide arrives with a wipe, and the clock jumps 10 s while the wipe runs: a
  // display time counted from the tick that started the slide would be over before the wipe is.
  WriteShow({{"one.bmp", 0xff3060c0, "", "", 1, 20}, {"two.bmp"}}, 3);
  core::SetTraceEnabled(true);
  Start();
  bool jumped = false;
  OnceWhen([&] { return form && form->FXImage1->transitionRunning(); }, [&] {
    clock.Jump(10);
    jumped = true;
  });
  std::vector<double> onDisplay;
  QObject scope;  // the player outlives this body: the connection ends with it
  QObject::connect(form, &Vmplay52::SlideOnDisplay, &scope, [&] { onDisplay.push_back(clock.SecondsSinceMidnight()); });
  ASSERT_TRUE(WaitForSlides(2, 20));
  ASSERT_TRUE(jumped) << "the first slide's wipe was never seen running";
  const std::vector<double> advances = test::TracedTimes(TraceText(), "Past timer check In Slides at ");
  ASSERT_GE(advances.size(), 2u);
  // Whole seconds of the clock and ticks every half second: the delay less up to a second,
  // and at most a second more.
  EXPECT_GE(advances[1] - onDisplay[0], 3 - 1.0);
  EXPECT_LE(advances[1] - onDisplay[0], 3 + 1.0);
}

// The colour runs met along one row of the screen from its edge inwards, black skipped.
std::vector<std::pair<QRgb, int>> RunsFromEdge(const QImage& shot, int y, bool fromLeft) {
  std::vector<std::pair<QRgb, int>> runs;
  for (int i = 0; i < shot.width(); ++i) {
    const QRgb c = shot.pixel(fromLeft ? i : shot.width() - 1 - i, y) & 0xFFFFFF;
    if (runs.empty() && c == 0) continue;
    if (!runs.empty() && runs.back().first == c)
      ++runs.back().second;
    else
      runs.push_back({c, 1});
  }
  return runs;
}

TEST_F(PlayerFormTest, BorderIsDrawnInItsColourNumbersForAnyNonZeroSwitch) {
  const QRgb picture = 0x3060c0;
  const struct {
    int showBorder;
    bool drawn;
  } cases[] = {{1, true}, {-1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Show Border " + std::to_string(c.showBorder));
    WriteShow({{"one.bmp", 0xff000000 | picture}}, 60);
    core::Settings& s = core::CurrentSettings();
    s.ShowBorder = int16_t(c.showBorder);
    s.Scale_Flag = 1;
    s.Screen_Percent = 50;
    s.OuterBevelColor1 = 7;   // light grey
    s.OuterBevelColor2 = 8;   // dark grey
    s.BorderColor = 1;        // dark blue
    s.InnerBevelColor1 = 15;  // white
    s.InnerBevelColor2 = 4;   // dark red
    s.OuterBevelSize = 8, s.BorderSize = 3, s.InnerBevelSize = 12;
    s.OuterBevelStyle = 2, s.InnerBevelStyle = 1;  // inset outside, raised inside
    Start();
    ASSERT_TRUE(WaitForSlides(1));
    const QImage shot = form->grab().toImage();
    const int middle = shot.height() / 2;
    using Runs = std::vector<std::pair<QRgb, int>>;
    // From the outside in: outer bevel, flat border, inner bevel, then the picture. The lit
    // colour takes the left side, the shaded one the right: an inset bevel the other way round.
    const Runs left = c.drawn ? Runs{{0x808080, 8}, {0x000080, 3}, {0xFFFFFF, 12}} : Runs{};
    const Runs right = c.drawn ? Runs{{0xC0C0C0, 8}, {0x000080, 3}, {0x800000, 12}} : Runs{};
    for (const auto& [fromLeft, want] : {std::pair{true, left}, std::pair{false, right}}) {
      const Runs got = RunsFromEdge(shot, middle, fromLeft);
      ASSERT_GT(got.size(), want.size()) << (fromLeft ? "left" : "right");
      EXPECT_EQ(Runs(got.begin(), got.begin() + qsizetype(want.size())), want) << (fromLeft ? "left" : "right");
      EXPECT_EQ(got[want.size()].first, picture) << (fromLeft ? "left" : "right");
    }
    PressKey();
    ASSERT_TRUE(WaitForEnd());
  }
}

TEST_F(PlayerFormTest, TraceTellsTheRunAndTheMouseInItsOwnWords) {
  WriteShow({{"one.bmp", 0xff3060c0, "First of all"}, {"two.bmp"}}, 60);
  core::Settings& s = core::CurrentSettings();
  s.picinfoFlag = 1;
  s.Scale_Flag = 1;
  s.Screen_Percent = 50;
  core::SetTraceEnabled(true);
  Start();
  ASSERT_TRUE(WaitForSlides(1));
  const QRect picture = form->FXImage1->geometry();
  ASSERT_GT(picture.left(), 100);
  const int tw = platform::PixelSizeX(), th = platform::PixelSizeY();
  const int y = picture.top() + 40;
  // Over the margin, a step of 60 pixels onto the picture, along it, then a jump across it.
  QTest::mouseMove(form, QPoint(picture.left() - 50, y));
  QTest::mouseMove(form, QPoint(picture.left() - 30, y));
  QTest::mouseMove(form, QPoint(picture.left() + 30, y));
  QTest::mouseMove(form, QPoint(picture.left() + 40, y));
  QTest::mouseMove(form, QPoint(picture.left() + 40 + 81, y));
  ASSERT_TRUE(WaitForEnd());

  auto at = [&](int x, int yy) { return QString("( %1, %2)").arg(x).arg(yy); };
  const int onForm1 = (picture.left() - 50) * tw, onForm2 = (picture.left() - 30) * tw, formY = y * th;
  const int imageY = (y - picture.top()) * th;
  const QString firstMouse = "First Mouse Movement " + at(onForm1, formY);
  // Each entry is the date, two blanks, the time, a blank and the message; these come in
  // these orders (the mouse entries exactly so).
  const QStringList orders[] = {
      {"Display supports ", "at top of slides at ", "Past timer check In Slides at ", "Fileindex at aa ",
       "file index =  1", "Showing file " + showdata::CurrentSlideList()[1].PicturePath, "In image1_notify at ",
       "Leaving image1_notify at ", "In fxlabel1_notify at ", firstMouse,
       "Mouse Movement in vmplay52 form " + at(onForm1, formY) + ", Continuing",
       "Mouse Movement in vmplay52 form " + at(onForm2, formY) + ", Continuing",
       "First Mouse Movement " + at(30 * tw, imageY),
       "Mouse Movement in fximage1 " + at(30 * tw, imageY) + ", Continuing",
       "Mouse Movement in fximage1 " + at(40 * tw, imageY) + ", Continuing",
       "past mousecheck in fximage1 " + at((40 + 81) * tw, imageY) + ", Terminating", "vmplay52 done"},
      {"Leaving image1_notify at ", "Leaving LOADSLIDE routine at ", "at getfileindex at bb ", "file index =  2",
       firstMouse},
  };
  const QString trace = TraceText();
  for (const QStringList& order : orders) {
    qsizetype from = 0;
    for (const QString& text : order) {
      const qsizetype found = trace.indexOf(" " + text, from);
      EXPECT_GE(found, 0) << "no entry \"" << text.toStdString() << "\" after the ones before it";
      if (found >= 0) from = found;
    }
  }
  for (const char* pattern : {R"(Display supports  \d+ colors\r\n)", R"(Leaving LOADSLIDE routine at  [\d.]+ mm=  ?\d+\r\n)",
                              R"(In image1_notify at  [\d.]+ a2=  ?\d+\r\n)", R"(Leaving image1_notify at  [\d.]+ a2=  ?\d+\r\n)"})
    EXPECT_TRUE(trace.contains(QRegularExpression(pattern))) << pattern;
}

// The cut made before a caption is laid out: at most what the widest label could show, keeping
// the start and the end, never half a character; a caption that could fit is left alone. The
// cases of characters beyond the first 65,536 need a font that draws them (an empty glyph has no
// width, and nothing would be cut): the caption's font takes U+1F600 from DejaVu Sans, of
// Debian's fonts-dejavu-core.
TEST(CaptionText, IsCutToWhatTheLabelCouldShowBeforeLayout) {
  const QFont font("Times New Roman", 12, QFont::Bold);
  const int width = 1920;
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  const struct {
    const char* name;
    QString text;
    bool cut;
  } cases[] = {
      {"short", "A caption that fits", false},
      {"a long path", "/pictures/" + QString("sub/").repeated(5000) + "holiday.jpg", true},
      {"a long word", QString(60000, 'W'), true},
      {"characters of two units", emoji.repeated(30000), true},
      {"odd characters of two units", "x" + emoji.repeated(30000), true},
  };
  const QFontMetrics fm(font);
  ASSERT_TRUE(fm.inFontUcs4(0x1F600)) << "no font draws U+1F600: install fonts-dejavu-core (scripts/install-deps.sh)";
  for (const auto& c : cases) {
    const QString shown = TextThatCanShow(c.text, font, width);
    if (!c.cut) {
      EXPECT_EQ(shown, c.text) << c.name;
      continue;
    }
    EXPECT_LE(shown.size(), width / std::max(1, fm.horizontalAdvance('.')) + 2) << c.name;
    EXPECT_GT(fm.horizontalAdvance(shown), width) << c.name << ": still enough to fill the label";
    EXPECT_TRUE(c.text.startsWith(shown.left(shown.size() / 2 - 1))) << c.name;
    EXPECT_TRUE(c.text.endsWith(shown.right(shown.size() / 2 - 1))) << c.name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      const bool paired = shown[i].isHighSurrogate() ? i + 1 < shown.size() && shown[i + 1].isLowSurrogate()
                          : shown[i].isLowSurrogate() ? i > 0 && shown[i - 1].isHighSurrogate()
                                                      : true;
      EXPECT_TRUE(paired) << c.name << ": half a character at " << i;
    }
  }
}

// A caption longer than the label could ever show (here 60,000 characters) has its middle cut
// out before it is laid out; what is shown keeps its start and its end, within the label.
TEST_F(PlayerFormTest, CaptionLongerThanTheLabelCanShowIsCutFirst) {
  QString description;
  int words = 0;
  while (description.size() < 60000) description += QString("word%1 ").arg(words++);
  WriteShow({{"one.bmp", 0xff3060c0, description}}, 30);
  core::CurrentSettings().picinfoFlag = 1;
  Start();
  ASSERT_TRUE(WaitForSlides(1, 30));
  const QString caption = form->FXLabel1->caption();
  EXPECT_TRUE(caption.startsWith(" word0 word1 ")) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QString("word%1  ").arg(words - 1))) << caption.toStdString();
  EXPECT_LE(QFontMetrics(form->FXLabel1->font()).horizontalAdvance(caption), form->width());
  PressKey();
  EXPECT_TRUE(WaitForEnd());
}

}  // namespace
}  // namespace vp::player
