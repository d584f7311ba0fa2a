// The real programs on virtual X servers with two monitors: the show fills the primary monitor,
// a screen-saver run blacks out the other one, windows centre on the primary monitor, and a
// monitor that goes away mid-show leaves the show going. Once with two RandR monitors (two
// screens for Qt), once with two Xinerama heads of one screen and no RandR.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "Sandbox.h"
#include "TwoMonitorServer.h"
#include "Waits.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace vp::player {
namespace {

using test::TwoMonitorServer;
using Kind = TwoMonitorServer::Kind;

constexpr unsigned kPicture = 0x3060c0, kWhite = 0xffffff, kBlack = 0x000000;
// Both servers put the smaller monitor on the left; the larger right one is primary (RandR) or
// holds the screen's centre (Xinerama).
constexpr QRect kShown = TwoMonitorServer::kRight, kOther = TwoMonitorServer::kLeft;

std::string Text(const QRect& r) {
  return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// One program run in a sandboxed HOME, on the given server, with a one-picture custom show.
class ProgramRun {
 public:
  explicit ProgramRun(const TwoMonitorServer& server) : server_(server) {}
  ~ProgramRun() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }

  void WriteShow(int delay) {
    core::Settings& s = core::CurrentSettings();
    s.ProgramFolder = sandbox_.ProgramFolder();
    s.ActiveShowName = "RUN.CSS";
    QDir().mkpath(s.ProgramFolder);
    const QString picture = sandbox_.Home() + "/pictures/blue.bmp";
    QDir().mkpath(QFileInfo(picture).path());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(0xff000000 | kPicture);
    ASSERT_TRUE(img.save(picture, "BMP"));
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    showdata::GrowSlideList();
    list[1].PicturePath = picture;
    list[1].Delay = int16_t(delay);
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
    platform::ProfileFile ini(sandbox_.ConfigFolder() + core::kSettingsFileName);
    const std::pair<const char*, QString> values[] = {
        {"ErrorTrace", "ON"}, {"Path", sandbox_.ProgramFolder()}, {"RandomFlag", " 0"}, {"ActiveCSS", "RUN.CSS"},
        {"Dissolve Type", " 0"}, {"Show Border", " 0"}, {"picinfoFlag", " 0"},
    };
    for (const auto& [key, value] : values) ini.SetValue(core::kSettingsSection, key, value);
    QDir().mkpath(sandbox_.ConfigFolder());
    ASSERT_TRUE(ini.Save());
  }

  void Start(const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", sandbox_.Home());
    env.insert("DISPLAY", server_.DisplayName());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "WAYLAND_DISPLAY"}) env.remove(v);
    process_.setProcessEnvironment(env);
    process_.start(test::BinDir() + "/" + program, args);
    ASSERT_TRUE(process_.waitForStarted(5000));
  }

  // A random show whose only folder holds no picture.
  void WriteEmptyRandomShow() {
    QDir().mkpath(sandbox_.Home() + "/empty");
    sandbox_.Write(sandbox_.ProgramFolder() + "vuemonts.rss",
                   "\"Vuemont Plexa\",0,1,0,5,0,0,1,0\r\n\"" + QFile::encodeName(sandbox_.Home()) + "/empty\"\r\n");
  }

  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // How often the show has moved on to a picture.
  int Advances() const {
    return int(QString::fromLocal8Bit(test::Sandbox::Read(sandbox_.Home() + "/.local/state/vmplay52.log"))
                   .count("file index = "));
  }

 private:
  const TwoMonitorServer& server_;
  test::Sandbox sandbox_;
  QProcess process_;
};

class TwoMonitorsTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (!QFileInfo(test::BinDir() + "/VmPlexa").isExecutable()) GTEST_SKIP() << "VmPlexa is not built";
    server = std::make_unique<TwoMonitorServer>(GetParam());
    if (!server->Running()) GTEST_SKIP() << "no two-monitor X server: " << server->Failure().toStdString();
  }

  // Starts a screen-saver run over windows of another program on both monitors and waits for
  // its picture.
  void StartShow(ProgramRun& run, int delay) {
    server->CoverWith(kOther, kWhite);
    server->CoverWith(kShown, kWhite);
    run.WriteShow(delay);
    run.Start("VmPlexa", {"/S"});
    ASSERT_TRUE(test::WaitFor("the picture on the primary monitor", 30,
                              [&] { return server->ShareOf(kShown, kPicture) > 0.05; }));
  }

  std::unique_ptr<TwoMonitorServer> server;
};

TEST_P(TwoMonitorsTest, TheShowFillsThePrimaryMonitorAndTheOtherOneIsBlack) {
  ProgramRun run(*server);
  StartShow(run, 30);
  EXPECT_EQ(Text(server->TitledWindowArea("vuemont running")), Text(kShown));
  EXPECT_EQ(server->ShareOf(kShown, kWhite), 0) << "the show left part of its monitor uncovered";
  EXPECT_TRUE(test::WaitFor("the other monitor black", 10, [&] { return server->ShareOf(kOther, kBlack) == 1; }))
      << "share of black " << server->ShareOf(kOther, kBlack) << ", of the picture " << server->ShareOf(kOther, kPicture);
}

TEST_P(TwoMonitorsTest, WindowsCentreThemselvesOnThePrimaryMonitor) {
  const struct {
    const char* program;
    QStringList args;
    const char* title;
    bool emptyShow;  // a random show without pictures, whose message box is the window
  } windows[] = {
      {"vuemont-plexa", {"/A"}, "Change  Password", false},
      {"VmPlexa", {"/C"}, "Vuemont PLEXA 5.2", false},
      {"VmPlexa", {"/S"}, "Vuemont Plexa", true},
  };
  for (const auto& w : windows) {
    ProgramRun run(*server);
    if (w.emptyShow) run.WriteEmptyRandomShow();
    run.Start(w.program, w.args);
    QRect area;
    ASSERT_TRUE(test::WaitFor(std::string("the window \"") + w.title + "\"", 30, [&] {
      area = server->TitledWindowArea(w.title);
      return !area.isEmpty();
    }));
    const QPoint offset = area.center() - kShown.center();
    EXPECT_TRUE(kShown.contains(area) && offset.manhattanLength() <= 40)
        << w.title << " at " << Text(area) << ", the primary monitor is " << Text(kShown);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, TwoMonitorsTest, ::testing::Values(Kind::RandR, Kind::XineramaOnly),
                         [](const auto& info) { return info.param == Kind::RandR ? "RandR" : "XineramaOnly"; });

class MonitorRemovedTest : public TwoMonitorsTest {};

TEST_P(MonitorRemovedTest, TheShowGoesOnOnTheMonitorThatIsLeft) {
  const struct {
    const char* output;  // switched off mid-show
    QRect shownAfter;
  } cases[] = {
      {TwoMonitorServer::kLeftOutput, kShown},
      {TwoMonitorServer::kRightOutput, kOther},  // the primary itself: the show moves over
  };
  for (const auto& c : cases) {
    server = std::make_unique<TwoMonitorServer>(Kind::RandR);
    ASSERT_TRUE(server->Running()) << server->Failure().toStdString();
    ProgramRun run(*server);
    StartShow(run, 2);
    ASSERT_TRUE(server->Xrandr({"--output", c.output, "--off"})) << c.output;
    const int before = run.Advances();
    EXPECT_TRUE(test::WaitFor("two more slides", 30, [&] { return run.Advances() >= before + 2 || !run.Running(); }));
    EXPECT_TRUE(run.Running()) << "the show ended when " << c.output << " went";
    EXPECT_TRUE(test::WaitFor("the show on " + Text(c.shownAfter), 15, [&] {
      return server->TitledWindowArea("vuemont running") == c.shownAfter && server->ShareOf(c.shownAfter, kPicture) > 0.05;
    })) << "the show is at " << Text(server->TitledWindowArea("vuemont running"));
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, MonitorRemovedTest, ::testing::Values(Kind::RandR),
                         [](const auto&) { return "RandR"; });

}  // namespace
}  // namespace vp::player
