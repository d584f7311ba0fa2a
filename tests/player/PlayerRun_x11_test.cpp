// End-to-end runs of the real program: VmPlexa /S on a virtual X server of the test's own (so
// that grabs, mouse jumps and full-screen windows of parallel tests never meet), in a sandboxed
// HOME, observed through the trace log, its slide snapshots and the X server itself.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <unistd.h>
#include <functional>

#include "Fixtures.h"
#include "ModernEncoders.h"
#include "PictureBombs.h"
#include "PrivateXServer.h"
#include "Processes.h"
#include "Sandbox.h"
#include "Waits.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "player/FitSlide.h"
#include "showdata/CustomShowFile.h"
#include "showdata/RandomShow.h"
#include "showdata/SlideList.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xlib.h>

namespace vp::player {
namespace {

using test::PrivateXServer;
using Window = PrivateXServer::Window;

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

struct Picture {
  QString name;
  QSize size;
  QRgb colour;
  QString description;
  int effect = 0, speed = 0;
};

// One run of the program with its own home, show and settings.
class PlayerRun {
 public:
  explicit PlayerRun(const PrivateXServer& display) : display_(display) {}

  void WriteShow(const std::vector<Picture>& pictures, int delay) {
    core::Settings& s = core::CurrentSettings();
    s.ProgramFolder = sandbox_.ProgramFolder();
    s.ActiveShowName = "RUN.CSS";
    QDir().mkpath(s.ProgramFolder);
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    for (const Picture& p : pictures) {
      const QString path = sandbox_.Home() + "/pictures/" + p.name;
      QDir().mkpath(QFileInfo(path).path());
      QImage img(p.size, QImage::Format_RGB32);
      img.fill(p.colour);
      img.save(path, "BMP");
      showdata::GrowSlideList();
      showdata::Slide& slide = list[list.SlideCount];
      slide.PicturePath = path;
      slide.Description = p.description;
      slide.Delay = int16_t(delay);
      slide.Effect = int16_t(p.effect);
      slide.Speed = int16_t(p.speed);
      paths_ << path;
    }
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
  }

  // A random show of the pictures of `folder`, each shown for a second, captioned with its file
  // name when `showFileNames` is 1.
  void WriteRandomShow(const QString& folder, int showFileNames) {
    showdata::RandomShowConfig& config = showdata::CurrentRandomShow();
    config = showdata::RandomShowConfig();
    config.ShowFileNames = decltype(config.ShowFileNames)(showFileNames);
    config.PictureDelay = 1;
    config.PictureFolders = {folder};
    config.AudioFolders = {};
    core::CurrentSettings().ProgramFolder = ProgramFolder();
    QDir().mkpath(ProgramFolder());
    ASSERT_EQ(showdata::SaveRandomShow(), 0);
  }

  // A one-slide show of a file with the given bytes.
  void WriteShowOf(const QString& name, const QByteArray& bytes, int delay) {
    core::Settings& s = core::CurrentSettings();
    s.ProgramFolder = sandbox_.ProgramFolder();
    s.ActiveShowName = "RUN.CSS";
    QDir().mkpath(s.ProgramFolder);
    const QString path = sandbox_.Write("pictures/" + name, bytes);
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    showdata::GrowSlideList();
    list[1].PicturePath = path;
    list[1].Delay = int16_t(delay);
    paths_ << path;
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
  }

  void Settings(const std::vector<std::pair<QString, QString>>& values) {
    platform::ProfileFile ini(sandbox_.ConfigFolder() + core::kSettingsFileName);
    ini.Load();
    const std::pair<QString, QString> base[] = {
        {"ErrorTrace", "ON"}, {"Path", sandbox_.ProgramFolder()}, {"RandomFlag", " 0"}, {"ActiveCSS", "RUN.CSS"},
        {"Dissolve Type", " 0"}, {"Show Border", " 0"},
    };
    for (const auto& [k, v] : base) ini.SetValue(core::kSettingsSection, k, v);
    for (const auto& [k, v] : values) ini.SetValue(core::kSettingsSection, k, v);
    QDir().mkpath(sandbox_.ConfigFolder());
    ASSERT_TRUE(ini.Save());
  }

  // Standard error is kept for Errors() instead of going to the test's own.
  void CaptureErrors() { captureErrors_ = true; }
  QString Errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }
  int ExitCode() const { return process_.exitCode(); }

  void Start(const QStringList& args, const QString& program = QStringLiteral("VmPlexa")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", sandbox_.Home());
    env.insert("DISPLAY", display_.DisplayName());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_STATE_HOME");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(captureErrors_ ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    process_.start(test::BinDir() + "/" + program, args);
    ASSERT_TRUE(process_.waitForStarted(5000));
  }

  QString Trace() const { return QString::fromLocal8Bit(test::Sandbox::Read(sandbox_.Home() + "/.local/state/vmplay52.log")); }
  int Count(const QString& text) const { return int(Trace().count(text)); }
  ::testing::AssertionResult WaitForTrace(const QString& text, int times = 1, double seconds = 20) const {
    return test::WaitFor("the trace entry \"" + text.toStdString() + "\"", seconds,
                         [&] { return Count(text) >= times; });
  }
  ::testing::AssertionResult WaitForEnd(double seconds = 20) {
    return test::WaitFor("the end of the program", seconds, [&] { return process_.state() == QProcess::NotRunning; });
  }
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  bool EndedNormally() const { return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0; }
  // What the program wrote to its standard output so far.
  QString Output() {
    output_ += QString::fromLocal8Bit(process_.readAllStandardOutput());
    return output_;
  }
  ::testing::AssertionResult WaitForOutput(const QString& line, double seconds = 30) {
    return test::WaitFor("the program's output \"" + line.trimmed().toStdString() + "\"", seconds,
                         [&] { return Output().contains(line); });
  }
  void Signal(int sig) { ::kill(pid_t(process_.processId()), sig); }

  // The clock values traced after `prefix` (e.g. "In fxlabel1_notify at "), in order.
  std::vector<double> Times(const QString& prefix) const { return test::TracedTimes(Trace(), prefix); }
  QStringList Shown() const {
    QStringList out;
    const QRegularExpression re("Showing file (.*)\\r?\\n");
    for (auto it = re.globalMatch(Trace()); it.hasNext();) out << it.next().captured(1).trimmed();
    return out;
  }

  QString Home() const { return sandbox_.Home(); }
  QString RuntimeFolder() const { return sandbox_.Home() + "/run"; }
  QString ProgramFolder() const { return sandbox_.ProgramFolder(); }
  const QStringList& Paths() const { return paths_; }

  ~PlayerRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

 private:
  const PrivateXServer& display_;
  test::Sandbox sandbox_;
  QProcess process_;
  QStringList paths_;
  QString output_;
  bool captureErrors_ = false;
};

class PlayerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo(test::BinDir() + "/VmPlexa").isExecutable()) GTEST_SKIP() << "VmPlexa is not built";
    ASSERT_TRUE(display.Running()) << "no virtual X server (Xvfb)";
  }
  PrivateXServer display{{kScreenWidth, kScreenHeight}};
};

bool IsColour(QRgb got, QRgb want) {
  return std::abs(qRed(got) - qRed(want)) < 16 && std::abs(qGreen(got) - qGreen(want)) < 16 &&
         std::abs(qBlue(got) - qBlue(want)) < 16;
}

// Brightest pixel of a strip of the screenshot: the caption is white text on black.
int Brightest(const QImage& shot, QRect strip) {
  int best = 0;
  strip &= shot.rect();
  for (int y = strip.top(); y <= strip.bottom(); ++y)
    for (int x = strip.left(); x <= strip.right(); ++x) best = std::max(best, qGray(shot.pixel(x, y)));
  return best;
}

TEST_F(PlayerRunTest, CustomShowInSlideOrderPlacedAndCaptionedTimedFromTheEndOfTheTransition) {
  PlayerRun run(display);
  run.Settings({{"Scale_Flag", " 1"}, {"Screen_Percent", " 50"}, {"C_Random", " 0"}, {"picinfoFlag", " 1"}});
  // Slide 1 arrives with a slow wipe, so a display time counted from its start would be over
  // before the wipe is.
  const std::vector<Picture> pictures = {
      {"red.bmp", {400, 300}, 0xffd02020, "A red one", 1, 120},
      {"green.bmp", {300, 400}, 0xff20c020, ""},
      {"blue.bmp", {800, 200}, 0xff2040e0, "A wide blue one"},
  };
  run.WriteShow(pictures, 2);
  const QString shots = run.Home() + "/shots";
  run.Start({"/S", "/t", "--snapshot-dir=" + shots, "--passes=2"});
  ASSERT_TRUE(run.WaitForEnd(90)) << run.Trace().toStdString();
  const QString trace = run.Trace();
  EXPECT_TRUE(trace.contains("Running vmplay52"));
  EXPECT_TRUE(trace.contains("vmplay52 done"));

  // Order: slide order, pass after pass.
  const QStringList p = run.Paths();
  EXPECT_EQ(run.Shown(), (QStringList{p[0], p[1], p[2], p[0], p[1], p[2]}));

  // Display time: from the end of the transition (and caption) to the next advance.
  const std::vector<double> notify = run.Times("In image1_notify at ");
  const std::vector<double> captionDone = run.Times("In fxlabel1_notify at ");
  const std::vector<double> advance = run.Times("Past timer check In Slides at ");
  ASSERT_GE(captionDone.size(), 1u);
  ASSERT_GE(advance.size(), 2u);
  ASSERT_GE(notify.size(), 1u);
  EXPECT_GE(notify[0] - advance[0], 1.0 + 2.0);  // the sound's pause, then a wipe over the delay
  EXPECT_GE(advance[1] - captionDone[0], 2.0 - 1.0);
  EXPECT_LE(advance[1] - captionDone[0], 2.0 + 1.0);

  // Placement and captions, read back from the screen.
  ASSERT_TRUE(QFileInfo::exists(shots + "/slide-001.png"));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QImage shot(QString("%1/slide-%2.png").arg(shots).arg(i + 1, 3, 10, QLatin1Char('0')));
    ASSERT_EQ(shot.size(), QSize(kScreenWidth, kScreenHeight));
    const Picture& pic = pictures[size_t(i)];
    const SlideRect r = FitSlide(0, 0, kScreenHeight, kScreenWidth, pic.size.height(), pic.size.width(), 50, true);
    const int l = int(r.Left), t = int(r.Top), rr = int(r.Left + r.Width) - 1, b = int(r.Top + r.Height) - 1;
    for (QPoint inside : {QPoint(l + 2, t + 2), QPoint(rr - 2, t + 2), QPoint(l + 2, b - 2), QPoint(rr - 2, b - 2),
                          QPoint((l + rr) / 2, (t + b) / 2)})
      EXPECT_TRUE(IsColour(shot.pixel(inside), pic.colour)) << inside.x() << "," << inside.y();
    for (QPoint outside : {QPoint(l - 3, (t + b) / 2), QPoint(rr + 3, (t + b) / 2), QPoint((l + rr) / 2, t - 3)})
      EXPECT_TRUE(IsColour(shot.pixel(outside), qRgb(0, 0, 0))) << outside.x() << "," << outside.y();
    // The caption sits on the bottom edge, centred; a slide without a description has none.
    const int caption = Brightest(shot, QRect(kScreenWidth / 2 - 150, kScreenHeight - 40, 300, 40));
    if (pic.description.isEmpty())
      EXPECT_LT(caption, 40);
    else
      EXPECT_GT(caption, 160);
  }
}

TEST_F(PlayerRunTest, ShuffledCustomShowPlaysEachPictureOncePerPass) {
  PlayerRun run(display);
  run.Settings({{"C_Random", " 1"}, {"picinfoFlag", " 0"}});
  std::vector<Picture> pictures;
  for (int i = 0; i < 3; ++i) pictures.push_back({QString("p%1.bmp").arg(i), {64, 48}, qRgb(40 * i, 90, 200), ""});
  run.WriteShow(pictures, 1);
  run.Start({"/S", "/t", "--passes=3"});
  ASSERT_TRUE(run.WaitForEnd(90));
  const QStringList shown = run.Shown();
  ASSERT_EQ(shown.size(), 9);
  QStringList sorted = run.Paths();
  sorted.sort();
  for (int pass = 0; pass < 3; ++pass) {
    QStringList one = shown.mid(pass * 3, 3);
    one.sort();
    EXPECT_EQ(one, sorted) << "pass " << pass;
  }
}

// A first start (no settings, no show of its own) plays the user's pictures folder.
TEST_F(PlayerRunTest, AFreshHomePlaysThePicturesOfItsPicturesFolder) {
  PlayerRun run(display);
  const QRgb colour = qRgb(200, 40, 160);
  QImage img(320, 240, QImage::Format_RGB32);
  img.fill(colour);
  QDir().mkpath(run.Home() + "/Pictures");
  ASSERT_TRUE(img.save(run.Home() + "/Pictures/Holiday.JPG", "JPG"));
  ASSERT_FALSE(QFileInfo::exists(run.Home() + "/.config"));
  const QString shots = run.Home() + "/shots";
  run.Start({"/S", "/t", "--snapshot-dir=" + shots});
  ASSERT_TRUE(test::WaitFor("the first slide's snapshot", 30, [&] {
    return QImage(shots + "/slide-001.png").width() > 0 || !run.Running();
  }));
  ASSERT_TRUE(run.Running()) << "the first start ended without a picture";
  const QImage shot(shots + "/slide-001.png");
  bool seen = false;
  for (int y = 0; y < shot.height() && !seen; y += 4)
    for (int x = 0; x < shot.width() && !seen; x += 4) seen = IsColour(shot.pixel(x, y), colour);
  EXPECT_TRUE(seen) << "the picture of ~/Pictures is not on the screen";
}

TEST_F(PlayerRunTest, RandomShowPlaysItsFolderOncePerPassCaptionedWithFileNames) {
  PlayerRun run(display);
  run.Settings({{"RandomFlag", " 1"}, {"Scale_Flag", " 1"}, {"Screen_Percent", " 50"}});
  const QString folder = run.Home() + "/Random Pictures";
  QDir().mkpath(folder);
  const QStringList names{"Alpha.BMP", "beta.dib", "gamma.jpg"};
  for (int i = 0; i < names.size(); ++i) {
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(qRgb(60 * i + 40, 120, 200));
    ASSERT_TRUE(img.save(folder + "/" + names[i], i == 2 ? "JPG" : "BMP"));
  }
  QImage(50, 50, QImage::Format_RGB32).save(folder + "/never.ppm", "PPM");  // not a show format
  run.WriteRandomShow(folder, 1);

  const QString shots = run.Home() + "/shots";
  run.Start({"/S", "/t", "--snapshot-dir=" + shots, "--passes=2"});
  ASSERT_TRUE(run.WaitForEnd(90)) << run.Trace().toStdString();
  const QStringList shown = run.Shown();
  ASSERT_EQ(shown.size(), 6) << run.Trace().toStdString();
  QStringList want;
  for (const QString& n : names) want << folder + "/" + n;
  want.sort();
  for (int pass = 0; pass < 2; ++pass) {
    QStringList one = shown.mid(pass * 3, 3);
    one.sort();
    EXPECT_EQ(one, want) << "pass " << pass;
  }
  // Each picture is captioned with its path in lower case.
  EXPECT_EQ(run.Count("In image1_notify at "), 6);
  const QImage shot(shots + "/slide-001.png");
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(Brightest(shot, QRect(kScreenWidth / 2 - 200, kScreenHeight - 40, 400, 40)), 160);
}

// Two bands, `top` over `bottom`, as the picture is to be seen.
QImage Bands(QSize size, QRgb top, QRgb bottom) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(bottom);
  for (int y = 0; y < size.height() / 2; ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, top);
  return image;
}

QByteArray QtBytes(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 95);
  return bytes;
}

// A metafile of the two bands, in a frame of 4:3.
QByteArray MetafileBands(QRgb top, QRgb bottom) {
  constexpr int kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kCreateBrush = 0x02FC, kCreatePen = 0x02FA,
                kSelectObject = 0x012D, kRectangle = 0x041B, kDeleteObject = 0x01F0;
  tools::MetafileWriter w;
  const auto brush = [&w](QRgb c) { w.Record(kCreateBrush, {0, qRed(c) | (qGreen(c) << 8), qBlue(c), 0}); };
  w.Record(kSetWindowOrg, {0, 0}).Record(kSetWindowExt, {1080, 1440});
  w.Record(kCreatePen, {5, 0, 0, 0, 0}).Record(kSelectObject, {0});
  brush(top);
  w.Record(kSelectObject, {1}).Record(kRectangle, {541, 1441, 0, 0}).Record(kDeleteObject, {1});
  brush(bottom);
  w.Record(kSelectObject, {1}).Record(kRectangle, {1081, 1441, 540, 0});
  return w.Placeable(QRect(0, 0, 1440, 1080), 1440);
}

TEST_F(PlayerRunTest, RandomShowOfEveryPictureExtensionShowsEachUprightInItsColours) {
  using test::image::EncodeHeif;
  using test::image::EncodeJxl;
  using test::image::HeifCodec;
  using test::image::ModernLook;
  if (!test::image::HaveConvert()) GTEST_SKIP() << "ImageMagick's convert makes the GIF";
  PlayerRun run(display);
  run.Settings({{"RandomFlag", " 1"}, {"Scale_Flag", " 1"}, {"Screen_Percent", " 50"}, {"ShowBorder", " 0"}});
  const QString folder = run.Home() + "/Phone";
  QDir().mkpath(folder);
  const QSize size(400, 300);
  const QRgb top = qRgb(220, 60, 40), bottom = qRgb(40, 90, 200);
  const QImage upright = Bands(size, top, bottom);
  // Stored turned: the file's own orientation turns it upright.
  const QImage storedFor6 = upright.transformed(QTransform().rotate(-90));
  const QImage storedFor8 = upright.transformed(QTransform().rotate(90));
  ModernLook turned6, turned8, p3;
  turned6.orientation = 6;
  turned8.orientation = 8;
  p3.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
  const QColorTransform toSrgb = QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace::SRgb);
  const QRgb p3Top = qRgb(200, 100, 50), p3Bottom = qRgb(50, 100, 200);
  tools::TgaLayout tga;
  struct File {
    const char* name;
    QByteArray bytes;
    QRgb top, bottom;  // as shown
  };
  std::vector<File> files = {
      {"a.jpg", QtBytes(upright, "JPG"), top, bottom},
      {"b.bmp", QtBytes(upright, "BMP"), top, bottom},
      {"c.dib", QtBytes(upright, "BMP").mid(14), top, bottom},
      {"d.pcx", tools::WritePcx(upright, {8, 3}), top, bottom},
      {"e.tga", tools::WriteTga(upright, tga), top, bottom},
      {"f.tif", QtBytes(upright, "TIFF"), top, bottom},
      {"g.wmf", MetafileBands(top, bottom), top, bottom},
      {"h.jpeg", QtBytes(upright, "JPG"), top, bottom},
      {"i.jpe", QtBytes(upright, "JPG"), top, bottom},
      {"j.png", QtBytes(upright, "PNG"), top, bottom},
      {"k.webp", QtBytes(upright, "WEBP"), top, bottom},
      {"l.heic", EncodeHeif(storedFor6, HeifCodec::Hevc, turned6), top, bottom},
      {"m.heif", EncodeHeif(upright, HeifCodec::Hevc), top, bottom},
      {"n.avif", EncodeHeif(Bands(size, p3Top, p3Bottom), HeifCodec::Av1, p3), toSrgb.map(p3Top), toSrgb.map(p3Bottom)},
      {"o.jxl", EncodeJxl(storedFor8, turned8), top, bottom},
      {"p.tiff", QtBytes(upright, "TIFF"), top, bottom},
  };
  for (File& f : files) {
    ASSERT_FALSE(f.bytes.isEmpty()) << f.name;
    QFile out(folder + "/" + f.name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(f.bytes);
  }
  ASSERT_TRUE(test::image::Convert({folder + "/j.png", folder + "/q.gif"}));
  files.push_back({"q.gif", {}, top, bottom});

  run.WriteRandomShow(folder, 0);

  const QString shots = run.Home() + "/shots";
  run.Start({"/S", "/t", "--snapshot-dir=" + shots, "--passes=1"});
  ASSERT_TRUE(run.WaitForEnd(200)) << run.Trace().toStdString();
  const QStringList shown = run.Shown();
  QStringList want;
  for (const File& f : files) want << folder + "/" + f.name;
  QStringList sorted = shown;
  sorted.sort();
  want.sort();
  ASSERT_EQ(sorted, want) << run.Trace().toStdString();
  // The picture fills half the screen's height, centred: its bands' middles lie a quarter of
  // its height above and below the screen's centre.
  const QPoint upper(kScreenWidth / 2, kScreenHeight / 2 - kScreenHeight / 8);
  const QPoint lower(kScreenWidth / 2, kScreenHeight / 2 + kScreenHeight / 8);
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 && std::abs(qBlue(a) - qBlue(b)) <= 10;
  };
  for (int i = 0; i < shown.size(); ++i) {
    const QImage shot(shots + QString("/slide-%1.png").arg(i + 1, 3, 10, QLatin1Char('0')));
    ASSERT_FALSE(shot.isNull()) << i;
    const QString name = QFileInfo(shown[i]).fileName();
    const auto file = std::find_if(files.begin(), files.end(), [&](const File& f) { return name == f.name; });
    ASSERT_NE(file, files.end());
    EXPECT_TRUE(near(shot.pixel(upper), file->top)) << name.toStdString() << " top " << std::hex << shot.pixel(upper);
    EXPECT_TRUE(near(shot.pixel(lower), file->bottom)) << name.toStdString() << " bottom " << std::hex << shot.pixel(lower);
  }
}

TEST_F(PlayerRunTest, TestModeRunKeepsOnADriftAndEndsOnAJump) {
  PlayerRun run(display);
  run.Settings({});
  run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}}, 60);
  ASSERT_TRUE(display.RunXdotool({"mousemove", "100", "100"}));
  run.Start({"/S", "/t"});
  ASSERT_TRUE(run.WaitForTrace("Leaving LOADSLIDE routine"));
  const Window player = display.FindTitled("vuemont running");
  ASSERT_NE(player, 0u);
  EXPECT_FALSE(display.WindowState(player).contains("_NET_WM_STATE_ABOVE"));  // not on top with /t
  EXPECT_TRUE(display.KeyboardFree());                                      // and no grab

  // Steps of 70 pixels (1050 twips) over the margin, across the picture and onto the margin on
  // its other side: a drift. Each step waits until the player has seen it, so that no two steps
  // reach it as one movement of 140 pixels.
  const SlideRect picture = FitSlide(0, 0, kScreenHeight, kScreenWidth, 240, 320, 100, true);
  const int left = int(picture.Left), right = int(picture.Left + picture.Width), top = int(picture.Top);
  int x = 170;
  for (; x < 1800; x += 70) {
    ASSERT_TRUE(display.RunXdotool({"mousemove", QString::number(x), "100"}));
    const QString seen = x >= left && x < right
                             ? QString("Mouse Movement in fximage1 ( %1, %2), Continuing").arg((x - left) * 15).arg((100 - top) * 15)
                             : QString("Mouse Movement in vmplay52 form ( %1, 1500), Continuing").arg(x * 15);
    ASSERT_TRUE(run.WaitForTrace(seen)) << run.Trace().toStdString();
  }
  EXPECT_TRUE(run.Running());
  EXPECT_FALSE(run.Trace().contains("vmplay52 done"));
  ASSERT_TRUE(display.RunXdotool({"mousemove", "1800", "300"}));  // 200 pixels down at once
  EXPECT_TRUE(run.WaitForEnd());
  EXPECT_TRUE(run.Trace().contains("vmplay52 done"));
}

TEST_F(PlayerRunTest, ScreenSaverRunTakesTheInputStaysOnTopAndEndsOnAKey) {
  // Also when the slide's effect is the clearing target, which a show file may hold.
  for (int effect : {0, 51}) {
    SCOPED_TRACE(effect);
    PlayerRun run(display);
    run.Settings({});
    run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, "", effect, 10}}, 1);
    run.Start({"/S"});
    ASSERT_TRUE(run.WaitForTrace("Leaving LOADSLIDE routine"));
    const Window player = display.FindTitled("vuemont running");
    ASSERT_NE(player, 0u);
    EXPECT_TRUE(display.WindowState(player).contains("_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(test::WaitFor("the keyboard grab", 5, [&] { return !display.KeyboardFree(); }));
    // The show goes on: the one slide comes again after its second.
    EXPECT_TRUE(run.WaitForTrace("Showing file", 2)) << run.Trace().toStdString();
    ASSERT_TRUE(display.RunXdotool({"key", "space"}));
    EXPECT_TRUE(run.WaitForEnd());
    EXPECT_TRUE(run.Trace().contains("vmplay52 done"));
    EXPECT_TRUE(display.KeyboardFree());
  }
}

TEST_F(PlayerRunTest, ScreenSaverRunHoldsTheInputWhileTheNoPicturesWindowShows) {
  PlayerRun run(display);
  run.Settings({});
  run.WriteShow({}, 5);
  run.Start({"/S"});
  ASSERT_TRUE(test::WaitFor("the no-pictures window", 15, [&] { return display.FindTitled("No pictures to display!") != 0; }));
  EXPECT_TRUE(test::WaitFor("the keyboard grab", 5, [&] { return !display.KeyboardFree(); }));
  EXPECT_TRUE(run.WaitForEnd());
  EXPECT_TRUE(display.KeyboardFree());
}

TEST_F(PlayerRunTest, PaletteDisplayIsReportedOnceInsteadOfAShowThatStaysBlack) {
  PrivateXServer palette({800, 600}, 10000, 8);
  ASSERT_TRUE(palette.Running());
  const struct {
    const char* program;
    QStringList args;
  } runs[] = {{"VmPlexa", {"/S", "/t"}}, {"vuemont-plexa", {"/P", QString::number(palette.Root())}}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.program);
    PlayerRun run(palette);
    run.Settings({});
    run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}}, 60);
    run.CaptureErrors();
    run.Start(r.args, r.program);
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.ExitCode(), 1);
    const QString errors = run.Errors();
    EXPECT_EQ(errors.count("cannot draw on this display: it has 8 bits per pixel"), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Painter not active")) << errors.toStdString();
  }
}

TEST_F(PlayerRunTest, EmbeddedRunFillsTheHostWindowAndEndsWithIt) {
  for (bool byWindow : {true, false}) {
    SCOPED_TRACE(byWindow ? "host window destroyed" : "SIGTERM");
    const Window host = display.CreateWindow({640, 400});
    PlayerRun run(display);
    run.Settings({});
    run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}}, 60);
    run.Start({"/S", "/t", QString("--embed-into=%1").arg(host)});
    ASSERT_TRUE(run.WaitForTrace("Leaving LOADSLIDE routine"));
    // The player is the host's child and fills it.
    const QList<Window> children = display.Children(host);
    ASSERT_GE(children.size(), 1);
    EXPECT_EQ(display.Size(children.first()), QSize(640, 400));
    EXPECT_TRUE(display.KeyboardFree());
    if (byWindow)
      display.DestroyWindow(host);
    else
      run.Signal(SIGTERM);
    EXPECT_TRUE(run.WaitForEnd(8));
    EXPECT_TRUE(run.Trace().contains("vmplay52 done"));
    if (!byWindow) display.DestroyWindow(host);
  }
}

// A host window far larger than the screen gets the show at the screen's size in its middle:
// the show's frames are of its own size, and at the host's (16000 x 16000) they took gigabytes
// and slowed the show and its end to a crawl. It still ends as soon as the host goes.
TEST_F(PlayerRunTest, EmbeddedRunInAHostLargerThanTheScreenDrawsAtTheScreensSize) {
  const Window host = display.CreateWindow({16000, 16000});
  PlayerRun run(display);
  run.Settings({});
  run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}, {"two.bmp", {320, 240}, 0xff404040, ""}}, 1);
  run.Start({"/S", "/t", QString("--embed-into=%1").arg(host)});
  ASSERT_TRUE(run.WaitForTrace("Leaving LOADSLIDE routine", 2)) << run.Trace().right(2000).toStdString();
  const QList<Window> children = display.Children(host);
  ASSERT_GE(children.size(), 1);
  Window root;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  ASSERT_TRUE(XGetGeometry(display.Connection(), children.first(), &root, &x, &y, &width, &height, &border, &depth));
  EXPECT_EQ(QSize(int(width), int(height)), QSize(kScreenWidth, kScreenHeight));
  EXPECT_EQ(QPoint(x, y), QPoint((16000 - kScreenWidth) / 2, (16000 - kScreenHeight) / 2));
  display.DestroyWindow(host);
  EXPECT_TRUE(run.WaitForEnd(8));
  EXPECT_TRUE(run.Trace().contains("vmplay52 done"));
}

// A configure run (the title screen open) ends on SIGTERM, SIGINT and SIGHUP before any show,
// after shows have run inside it, and while one plays: the show first, in its own order, then
// the title's before-exit step, then the closing steps.
TEST_F(PlayerRunTest, ConfigureRunEndsInOrderOnATerminationSignal) {
  const struct {
    int signal;
    int runs;       // shows run and ended inside the program before the signal
    bool showOpen;  // one more is playing when it comes
  } cases[] = {{SIGHUP, 0, false}, {SIGTERM, 1, false}, {SIGINT, 2, true}, {SIGTERM, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << " after " << c.runs << " runs"
                                    << (c.showOpen ? ", a show playing" : ""));
    PlayerRun run(display);
    run.Settings({});
    run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}}, 1);
    QStringList args{QString::number(c.runs)};
    if (c.showOpen) args << "--then-play";
    run.Start(args, "configure-run-probe");
    ASSERT_TRUE(run.WaitForOutput("idle\n", 60)) << run.Output().toStdString();
    if (c.showOpen) {
      ASSERT_TRUE(run.WaitForTrace("Leaving LOADSLIDE routine", c.runs + 1)) << run.Trace().toStdString();
    }
    EXPECT_NE(display.FindTitled("Vuemont Plexa"), 0u);
    // A show that has ended left no window and no grab behind; the one playing holds both.
    EXPECT_EQ(display.FindTitled("vuemont running") != 0, c.showOpen);
    EXPECT_TRUE(test::WaitFor(c.showOpen ? "the show's keyboard grab" : "the keyboard free", 5,
                              [&] { return display.KeyboardFree() != c.showOpen; }));

    run.Signal(c.signal);
    ASSERT_TRUE(run.WaitForEnd(15)) << "the program did not end on the signal\n"
                                        << run.Output().toStdString() << run.Trace().right(3000).toStdString();
    EXPECT_TRUE(run.EndedNormally());
    const QString out = run.Output();
    EXPECT_EQ(run.Count("vmplay52 done"), c.runs + (c.showOpen ? 1 : 0));
    const qsizetype saved = out.indexOf("settings saved, player gone\n");
    EXPECT_GE(saved, 0) << out.toStdString();
    EXPECT_GT(out.indexOf("exit 0, saver on, cursor 0\n"), saved) << out.toStdString();
    EXPECT_FALSE(out.contains("title closed"));
    EXPECT_FALSE(QFileInfo::exists(run.Home() + "/run/VmPlexa.VmPlexa.link"));
    EXPECT_TRUE(test::WaitFor("the end of the sound program", 8,
                              [&] { return test::ProcessesInHome("Vmsound", run.Home()).isEmpty(); }));
  }
}

// Where no link socket can be made, the show runs silent, but the player says so and why rather
// than start the sound program with no link to make.
TEST_F(PlayerRunTest, SoundOffForWantOfALinkIsSaidWithItsReason) {
  const struct {
    const char* name;
    QFile::Permissions mode;
    const char* why;
  } cases[] = {
      {"open to others", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther,
       "is not a folder of this user's alone"},
      {"read-only", QFile::ReadOwner | QFile::ExeOwner, "no link socket can be made in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (::geteuid() == 0 && QByteArray(c.name) == "read-only") continue;  // root writes there all the same
    PlayerRun run(display);
    run.Settings({});
    run.WriteShow({{"one.bmp", {320, 240}, 0xff808080, ""}}, 60);
    ASSERT_TRUE(QFile::setPermissions(run.RuntimeFolder(), c.mode));
    run.Start({"/S", "/t"});
    EXPECT_TRUE(run.WaitForTrace("Sound is off: ")) << run.Trace().toStdString();
    const QString said = run.Trace().section("Sound is off: ", 1).section('\r', 0, 0);
    EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
    EXPECT_TRUE(said.contains(run.RuntimeFolder())) << said.toStdString();
    run.Signal(SIGTERM);
    EXPECT_TRUE(run.WaitForEnd());
    QFile::setPermissions(run.RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// A metafile whose one polygon of 30,000 points criss-crosses the picture held the window for
// minutes, input grabbed: a key now ends the run while it is drawn.
TEST_F(PlayerRunTest, KeyEndsTheRunWhileAHostileMetafileIsDrawn) {
  PlayerRun run(display);
  run.Settings({{"Cancel Mode", " 4"}});
  run.WriteShowOf("polygon.wmf", tools::CrissCrossPolygonMetafile(30000, 20), 10);
  run.Start({"/S"});
  ASSERT_TRUE(run.WaitForTrace("Showing file " + run.Paths().first())) << run.Trace().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !display.KeyboardFree(); }, 5000));
  ASSERT_TRUE(display.RunXdotool({"key", "space"}));
  EXPECT_TRUE(run.WaitForEnd()) << run.Trace().toStdString();
  EXPECT_TRUE(run.Trace().contains("vmplay52 done"));
  EXPECT_TRUE(display.KeyboardFree());
}

}  // namespace
}  // namespace vp::player
