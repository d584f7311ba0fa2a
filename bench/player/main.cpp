// bench-player: the full-screen player's figures, on a 1920x1080 X display.
//   cpu:     CPU of the player while a slide is on display, over 10 seconds (goal: under 2 % of
//            a core), and of the one sound program that run started.
//   start:   from the start of the program to the first frame of the first transition, less the
//            waits the player prescribes (the pauses of the start and of the slide's sound, the
//            tick), for random shows of 1,000, 10,000 and 30,000 pictures, three runs each
//            (goal: at most 0.060 s).
//   memory:  resident set of the player while a 1920x1080 slide is on display (goal: at most
//            40 MB), its high-water mark over the run's transitions (at most 55 MB), and the
//            resident set of the sound program it started (under 20 MB).
//   frames:  frame pace of transitions at 1920x1080 drawn by the player form itself: frames
//            painted, and frames dropped (a gap of more than one and a half frame intervals),
//            for the pictures' transitions and the dissolves between them.
//   wait:    CPU of the program while it waits for a show run inside it (as the title screen
//            and the editors do), over 10 seconds of a slide on display (goal: under 2 % of a core).
//   endkey:  from a key pressed while a hostile metafile (one polygon of 30,000 points
//            criss-crossing the picture) is being drawn to the end of the run: to the start of
//            the end sequence and to the end of the program (which includes the one-second pause
//            after "END").
//   caption: the longest time the window is held (the gap between two turns of a heartbeat
//            timer) while a slide with a caption of 60,000 characters is shown, against a short
//            caption.
//   hostile: the player's peak resident memory (VmHWM) once a show of small hostile pictures
//            (headers that ask for gigabytes, each shown as a load error) has come to its one
//            sound picture, against a show of that picture alone.
//   starts:  the start with 30,000 pictures run many times over (--starts=N, 300 by default), to find a
//            rare slow one: median, p95, p99 and worst beyond the waits. Only when named.
// Run it on a virtual server:  xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench-player
// On Wayland (--wayland): the players and the bench's own form are Wayland clients of a Weston
// that covers the virtual X server, whose screen then shows the compositor's output:
//   xvfb-run -a -s "-screen 0 1920x1080x24" python3 tests/e2e/weston.py --nested --black-desktop \
//     --size=1920x1080 -- \
//     build/bin/bench-player --wayland start frames
// Arguments: the parts to run (all but starts by default), --dissolve=1|2 (the dissolve of the frames part).
// The last line holds the figures of the parts that ran, in this order:
//   cpu P % (sound S %); start N: X s, ...; resident R MB, high-water H MB, sound S MB;
//   pictures D % dropped, dissolves D % dropped; wait P %; end key worst N.NNN s to the end
//   sequence, N.NNN s to the end of the program; caption held NN ms (short NN ms);
//   hostile pictures peak MB NN (alone NN)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "BenchProcess.h"
#include "BenchShow.h"
#include "PictureBombs.h"
#include "ProcessFigures.h"
#include "controls/FxImage.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/Events.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/RunPlayer.h"
#include "showdata/EffectCatalogue.h"

// Xlib last: its macros (KeyPress, None, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using vp::bench::BenchShow;

double Now() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

QString BinDir() { return QCoreApplication::applicationDirPath(); }
QString SoundProgram() { return BinDir() + "/Vmsound"; }

// The figures of the parts that ran, for the last line.
QStringList gSummary;

void EndChild(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();  // the player ends its run on SIGTERM
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(2000);
  }
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) vp::platform::SleepInEventLoop(20);
  return done();
}

// CPU of one process over a window, as a share of one core; nothing when the process is gone
// at either end (it never gives a negative figure).
class CpuWindow {
 public:
  explicit CpuWindow(qint64 pid) : pid_(pid), start_(pid ? vp::bench::CpuSeconds(pid) : std::nullopt) {}
  std::optional<double> Percent(double wallSeconds) const {
    if (!start_ || wallSeconds <= 0) return std::nullopt;
    const std::optional<double> end = vp::bench::CpuSeconds(pid_);
    if (!end || *end < *start_) return std::nullopt;
    return 100.0 * (*end - *start_) / wallSeconds;
  }
  qint64 Pid() const { return pid_; }

 private:
  qint64 pid_;
  std::optional<double> start_;
};

// "sound program (pid N): P % of one core", or why there is no figure.
QString SoundCpuText(const CpuWindow& sound, std::optional<double> percent) {
  if (sound.Pid() == 0) return "sound program: none running for this run";
  if (!percent) return QString("sound program (pid %1): ended during the window").arg(sound.Pid());
  return QString::asprintf("sound program (pid %lld): %.2f %% of one core", sound.Pid(), *percent);
}

// ---- CPU while a slide is on display -----------------------------------------------------

void MeasureIdleCpu() {
  BenchShow show;
  const QSize size = QGuiApplication::primaryScreen()->size();
  if (!show.Write({{vp::bench::NoisyPicture(size, 1), "A caption under the picture", 0, 0, 60}}, {})) {
    std::printf("cpu: cannot write the show\n");
    return;
  }
  QProcess player;
  const QString shots = show.Home() + "/shots";
  show.Start(player, BinDir(), {"/S", "/t", "--snapshot-dir=" + shots});
  if (!WaitFor([&] { return QFileInfo::exists(shots + "/slide-001.png"); }, 20000)) {
    std::printf("cpu: the slide never came up\n");
    EndChild(player);
    return;
  }
  vp::platform::SleepInEventLoop(1000);
  const CpuWindow cpu(player.processId());
  const CpuWindow sound(vp::bench::ProcessWithHome(SoundProgram(), show.Home()));
  const double t0 = Now();
  vp::platform::SleepInEventLoop(10000);
  const double wall = Now() - t0;
  const std::optional<double> percent = cpu.Percent(wall), soundPercent = sound.Percent(wall);
  EndChild(player);
  if (!percent) {
    std::printf("1. CPU while a slide is on display: the player ended during the window\n");
    return;
  }
  std::printf("1. CPU while a slide is on display, %.1f s: player %.2f %% of one core (goal < 2 %%)\n", wall, *percent);
  std::printf("   %s\n", qPrintable(SoundCpuText(sound, soundPercent)));
  gSummary << (soundPercent ? QString::asprintf("cpu %.2f %% (sound %.2f %%)", *percent, *soundPercent)
                            : QString::asprintf("cpu %.2f %% (sound -)", *percent));
}

// ---- Start to the first transition frame ---------------------------------------------------------

// Times at which lines arrive in the trace log, watched through inotify.
class TraceTimes {
 public:
  explicit TraceTimes(const QString& path) : path_(path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QDir().mkpath(QFileInfo(path).path());
    watch_ = inotify_add_watch(fd_, QFile::encodeName(QFileInfo(path).path()).constData(), IN_MODIFY | IN_CREATE);
  }
  ~TraceTimes() { close(fd_); }

  // Reads what arrived; each new line gets the time it was seen.
  void Poll(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, ms) > 0) {
      char buf[4096];
      while (read(fd_, buf, sizeof buf) > 0) {
      }
    }
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    f.seek(offset_);
    const QByteArray more = f.readAll();
    offset_ += more.size();
    pending_ += QString::fromLocal8Bit(more);
    const double at = Now();
    int nl;
    while ((nl = int(pending_.indexOf('\n'))) >= 0) {
      lines_.push_back({pending_.left(nl).trimmed(), at});
      pending_.remove(0, nl + 1);
    }
  }
  QStringList LastLines(int n) const {
    QStringList out;
    for (size_t i = lines_.size() > size_t(n) ? lines_.size() - size_t(n) : 0; i < lines_.size(); ++i)
      out << lines_[i].first;
    return out;
  }
  // Arrival time of the first line containing `text` (or -1).
  double Seen(const QString& text) const { return SeenNth(text, 0); }
  // Arrival time of the line after `n` earlier ones containing `text` (or -1).
  double SeenNth(const QString& text, int n) const {
    for (const auto& [line, at] : lines_)
      if (line.contains(text) && n-- == 0) return at;
    return -1;
  }
  // The clock value the player wrote into the first line containing `text` (or -1).
  double Traced(const QString& text) const {
    const QRegularExpression number(QRegularExpression::escape(text) + "\\s*([0-9.]+)");
    for (const auto& [line, at] : lines_) {
      const auto m = number.match(line);
      if (m.hasMatch()) return m.captured(1).toDouble();
    }
    return -1;
  }

 private:
  QString path_;
  int fd_ = -1, watch_ = -1;
  qint64 offset_ = 0;
  QString pending_;
  std::vector<std::pair<QString, double>> lines_;
};

// Whether the centre of the screen shows the picture of a start run (its middle is grey-blue,
// the screen before it black): one look at a 32x32 block.
bool CentreShowsPicture(Display* d) {
  const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
  constexpr int kBlock = 32;
  XImage* img = XGetImage(d, DefaultRootWindow(d), w / 2 - kBlock / 2, h / 2 - kBlock / 2, kBlock, kBlock, AllPlanes,
                          ZPixmap);
  if (!img) return false;
  bool seen = false;
  for (int y = 0; y < kBlock && !seen; ++y)
    for (int x = 0; x < kBlock && !seen; ++x) {
      const QRgb p = QRgb(XGetPixel(img, x, y) & 0xFFFFFF);
      seen = qRed(p) > 60 && qGreen(p) > 60;
    }
  XDestroyImage(img);
  return seen;
}

// The effect of the start runs: it opens from the centre, so its first frame shows there.
constexpr int kStartEffect = 22;  // "Explode"

// One start of the player on a random show of `pictures` pictures; the time beyond the
// prescribed waits, or nothing when the run did not complete.
std::optional<double> StartRun(Display* d, BenchShow& show, int run, int limitMs = 20000) {
  QFile::remove(show.TracePath());
  TraceTimes trace(show.TracePath());
  QProcess player;
  const double launched = Now();
  show.Start(player, BinDir(), {"/S", "/t"});
  double shown = -1;
  QElapsedTimer limit;
  limit.start();
  while (shown < 0 && limit.elapsed() < limitMs) {
    trace.Poll(1);
    if (CentreShowsPicture(d)) shown = Now();
  }
  for (int i = 0; i < 20; ++i) trace.Poll(5);
  EndChild(player);
  const double running = trace.Seen("Running vmplay52");  // the player's load begins
  const double loaded = trace.Seen("Display supports");     // the load has ended
  const double firstTick = trace.Seen("at top of slides at ");
  const double showing = trace.Seen("Showing file");
  if (shown < 0 || running < 0 || loaded < 0 || firstTick < 0 || showing < 0) {
    std::printf("   run %d: incomplete (first frame %s); the trace's last lines:\n", run,
                shown < 0 ? "never seen" : "seen");
    for (const QString& line : trace.LastLines(5)) std::printf("     %s\n", qPrintable(line));
    return std::nullopt;
  }
  // The prescribed waits end on whole seconds of the clock: the load's pause (WaitSeconds 0)
  // on the mark passed before the load ended, if any; from the end of the load to the first
  // tick, the window's activation pause and the tick itself; the sound's pause (WaitSeconds 1)
  // before the picture is drawn, on the mark just before the picture appeared.
  const double loadPause = std::floor(loaded) >= running ? std::floor(loaded) - running : 0.0;
  const double toFirstTick = firstTick - loaded;
  const double soundPause = std::floor(shown) - showing;
  const double prescribed = loadPause + toFirstTick + soundPause;
  const double total = shown - launched;
  std::printf("   run %d: %.3f s in all; waits %.3f s (load %.3f, to the first tick %.3f, sound %.3f); "
              "%.3f s more (goal <= 0.060)\n",
              run, total, prescribed, loadPause, toFirstTick, soundPause, total - prescribed);
  // Where the time beyond the waits went: before the player's load, in the load, from the
  // first tick to the picture's file, and from the sound's mark to the frame on screen.
  std::printf("          beyond: to the load %.3f, load %.3f, tick to file %.3f, mark to frame %.3f\n",
              running - launched, loaded - running - loadPause, showing - firstTick, shown - std::floor(shown));
  return total - prescribed;
}

void MeasureStart(Display* d) {
  std::printf("2. From the start of the program to the first transition frame, random shows:\n");
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QImage picture = vp::bench::NoisyPicture(screen, 3);
  QStringList figures;
  for (int pictures : {1000, 10000, 30000}) {
    BenchShow show;
    if (!show.WriteRandom(pictures, picture, kStartEffect, 30, {{"ErrorTrace", "ON"}})) {
      std::printf("   cannot write a show of %d pictures\n", pictures);
      return;
    }
    std::printf("  %d pictures:\n", pictures);
    double worst = -1;
    for (int run = 1; run <= 3; ++run)
      if (const std::optional<double> beyond = StartRun(d, show, run)) worst = std::max(worst, *beyond);
    if (worst < 0) {
      figures << QString("%1: -").arg(pictures);
      continue;
    }
    std::printf("   worst: %.3f s more than the prescribed waits\n", worst);
    figures << QString::asprintf("%d: %.3f s", pictures, worst);
  }
  gSummary << "start " + figures.join(", ");
}

// ---- The start repeated, to find a rare slow one ---------------------------------------

// The start with 30,000 pictures `starts` times over (each run's lines as in the start part, with
// up to a minute for the first frame), then how the times beyond the waits spread.
void MeasureStartsRepeated(Display* d, int starts) {
  std::printf("2b. From the start of the program to the first transition frame, 30,000 pictures, %d starts:\n",
              starts);
  const QImage picture = vp::bench::NoisyPicture(QGuiApplication::primaryScreen()->size(), 3);
  BenchShow show;
  if (!show.WriteRandom(30000, picture, kStartEffect, 30, {{"ErrorTrace", "ON"}})) {
    std::printf("   cannot write the show\n");
    return;
  }
  std::vector<double> beyond;
  int incomplete = 0;
  for (int run = 1; run <= starts; ++run) {
    if (const std::optional<double> b = StartRun(d, show, run, 60000))
      beyond.push_back(*b);
    else
      ++incomplete;
  }
  if (beyond.empty()) {
    gSummary << QString::asprintf("starts %d: none complete", starts);
    return;
  }
  std::sort(beyond.begin(), beyond.end());
  const auto at = [&](double q) { return beyond[std::min(beyond.size() - 1, size_t(q * double(beyond.size())))]; };
  const auto over = [&](double limit) { return int(std::count_if(beyond.begin(), beyond.end(), [&](double b) { return b > limit; })); };
  std::printf("   median %.3f s, p95 %.3f s, p99 %.3f s, worst %.3f s; %d over 0.045 s, %d over 1 s, %d incomplete\n",
              at(0.5), at(0.95), at(0.99), beyond.back(), over(0.045), over(1.0), incomplete);
  gSummary << QString::asprintf("starts %d: median %.3f s, p99 %.3f s, worst %.3f s, %d over 1 s, %d incomplete",
                                starts, at(0.5), at(0.99), beyond.back(), over(1.0), incomplete);
}

// ---- Frame pace of the player's transitions ---------------------------------------------

// Paint times of the picture control.
class PaintClock : public QObject {
 public:
  std::vector<double> at;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) at.push_back(Now());
    return false;
  }
};

// Starts one pass of the show just written, in this process and without sound, as a test run
// does; the caller waits for PlayerRunning to clear.
QPointer<vp::player::Vmplay52> StartOnePassHere() {
  vp::core::App().TestMode = true;
  vp::player::PlayerLaunch launch;
  launch.StartSound = false;
  launch.PassLimit = 1;
  vp::player::RunFlags().PlayerRunning = true;
  return vp::player::ShowPlayerForm(launch);
}

void MeasureFrames(int dissolveType) {
  const QSize size = QGuiApplication::primaryScreen()->size();
  const double refresh = QGuiApplication::primaryScreen()->refreshRate();
  const double interval = std::max(4, int(1000.0 / (refresh >= 24 ? std::min(refresh, 240.0) : 60.0))) / 1000.0;
  const int effects[] = {1, 9, 13, 27, 36, 44, 60, 71, 88, 100, 112};
  std::vector<BenchShow::Slide> slides;
  unsigned seed = 3;
  for (int e : effects)
    slides.push_back({vp::bench::NoisyPicture(size, seed++), "", e, vp::showdata::EffectAt(e).DefaultSpeed(0), 1});
  BenchShow show;
  qputenv("HOME", show.Home().toLocal8Bit());
  if (!show.Write(slides, {})) {
    std::printf("4. frames: cannot write the show\n");
    return;
  }
  vp::core::Settings& s = vp::core::CurrentSettings();
  s.RandomFlag = 0;
  s.DissolveType = int16_t(dissolveType);  // the dissolve between pictures is a transition too
  s.ShowBorder = 1;
  s.picinfoFlag = 0;
  s.Scale_Flag = 1;
  s.Screen_Percent = 100;

  PaintClock paints;
  QPointer<vp::player::Vmplay52> form = StartOnePassHere();
  if (form) form->FXImage1->installEventFilter(&paints);
  WaitFor([&] { return !vp::player::RunFlags().PlayerRunning; }, 180000);

  // Bursts of paints are the transitions: the first picture's, then for every further slide the
  // dissolve and the picture's.
  std::printf("4. Transitions at %dx%d (frame interval %.1f ms):\n", size.width(), size.height(), interval * 1000);
  int bursts = 0;
  struct Sum {
    int transitions = 0, frames = 0, dropped = 0;
    double worstGap = 0;
  } sums[2];  // pictures, dissolves
  for (size_t i = 0; i < paints.at.size();) {
    size_t j = i + 1;
    int burstDropped = 0;
    double burstWorst = 0;
    while (j < paints.at.size() && paints.at[j] - paints.at[j - 1] < 0.25) {
      const double gap = paints.at[j] - paints.at[j - 1];
      burstWorst = std::max(burstWorst, gap);
      if (gap > 1.5 * interval) burstDropped += int(std::lround(gap / interval)) - 1;
      ++j;
    }
    const int n = int(j - i);
    if (n >= 5) {  // a single repaint is no transition
      const bool dissolve = bursts % 2 == 1;
      ++bursts;
      Sum& sum = sums[dissolve ? 1 : 0];
      ++sum.transitions;
      sum.frames += n;
      sum.dropped += burstDropped;
      sum.worstGap = std::max(sum.worstGap, burstWorst);
      std::printf("   %-8s %2d: %4d frames in %.2f s, %2d dropped, worst gap %.1f ms\n",
                  dissolve ? "dissolve" : "picture", sum.transitions, n, paints.at[j - 1] - paints.at[i],
                  burstDropped, burstWorst * 1000);
    }
    i = j;
  }
  QStringList figures;
  for (int k = 0; k < 2; ++k) {
    const Sum& sum = sums[k];
    const double percent = sum.frames ? 100.0 * sum.dropped / (sum.frames + sum.dropped) : 0.0;
    std::printf("   %s: %d transitions, %d frames, %d dropped (%.2f %%), worst gap %.1f ms\n",
                k == 0 ? "pictures " : "dissolves", sum.transitions, sum.frames, sum.dropped, percent,
                sum.worstGap * 1000);
    figures << QString::asprintf("%s %.2f %% dropped", k == 0 ? "pictures" : "dissolves", percent);
  }
  gSummary << figures.join(", ");
}

// ---- Memory while slides are up and during their transitions ----------------------------

void MeasureMemory() {
  BenchShow show;
  const QSize size = QGuiApplication::primaryScreen()->size();
  // Effects that each hold something of their own while they run: a zoom its narrowed copies,
  // the random blocks their plan, a rotation and a double slide their layers.
  const int effects[] = {24, 39, 82, 80};
  constexpr int kDelay = 3;
  std::vector<BenchShow::Slide> slides;
  unsigned seed = 11;
  for (int e : effects)
    slides.push_back({vp::bench::NoisyPicture(size, seed++), "", e, vp::showdata::EffectAt(e).DefaultSpeed(0), kDelay});
  if (!show.Write(slides, {{"ErrorTrace", "ON"}, {"Dissolve Type", " 1"}})) {
    std::printf("memory: cannot write the show\n");
    return;
  }
  TraceTimes trace(show.TracePath());
  QProcess player;
  show.Start(player, BinDir(), {"/S", "/t"});
  // The resident set is read while each slide is on display, once its preload is over (1.5 s
  // into its display time); the high-water mark at the end covers every transition.
  struct Sample {
    double at;
    double mb;
  };
  std::vector<Sample> samples;
  vp::bench::Resident last;
  double soundMb = 0;
  qint64 sound = 0;
  const int slidesShown = int(std::size(effects));
  QElapsedTimer limit;
  limit.start();
  auto leaving = [&] {
    int n = 0;
    for (int k = 0; k < slidesShown; ++k) n += trace.SeenNth("Leaving LOADSLIDE routine", k) > 0;
    return n;
  };
  while (limit.elapsed() < 60000) {
    trace.Poll(10);
    if (const auto r = vp::bench::ResidentOf(player.processId())) {
      last = *r;
      samples.push_back({Now(), r->nowMb});
    }
    if (!sound) sound = vp::bench::ProcessWithHome(SoundProgram(), show.Home());
    if (sound)
      if (const auto r = vp::bench::ResidentOf(sound)) soundMb = std::max(soundMb, r->nowMb);
    const double lastLeft = trace.SeenNth("Leaving LOADSLIDE routine", slidesShown - 1);
    if (lastLeft > 0 && Now() > lastLeft + 1.6) break;
  }
  EndChild(player);
  if (leaving() < slidesShown) {
    std::printf("memory: only %d of %d slides came up\n", leaving(), slidesShown);
    return;
  }
  double residentMb = 0;
  for (int k = 0; k < slidesShown; ++k) {
    const double at = trace.SeenNth("Leaving LOADSLIDE routine", k) + 1.5;
    const auto sample = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.at >= at; });
    if (sample == samples.end()) continue;
    // The largest resident set seen from the previous slide's display to this one's.
    const double from = k == 0 ? 0 : trace.SeenNth("Leaving LOADSLIDE routine", k - 1) + 1.5;
    double arriving = 0;
    for (const Sample& s : samples)
      if (s.at >= from && s.at <= at) arriving = std::max(arriving, s.mb);
    std::printf("   slide %d (effect %d) on display: player %.1f MB resident (%.1f MB at most as it came)\n", k + 1,
                effects[k], sample->mb, arriving);
    residentMb = std::max(residentMb, sample->mb);
  }
  std::printf("3. Memory: player %.1f MB resident with a %dx%d slide up (goal <= 40), high-water %.1f MB over the "
              "transitions (goal <= 55); sound program %.1f MB resident (goal < 20)\n",
              residentMb, size.width(), size.height(), last.peakMb, soundMb);
  gSummary << QString::asprintf("resident %.1f MB, high-water %.1f MB, sound %.1f MB", residentMb, last.peakMb,
                                soundMb);
}

// ---- CPU while the program waits for an in-process run ---------------------------------

// CPU seconds (user and system, every thread) this process has used so far.
double OwnCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void MeasureWaitCpu() {
  BenchShow show;
  const QSize size = QGuiApplication::primaryScreen()->size();
  if (!show.Write({{vp::bench::NoisyPicture(size, 2), "A caption under the picture", 0, 0, 16}}, {})) {
    std::printf("5. wait: cannot write the show\n");
    return;
  }
  qputenv("HOME", show.Home().toLocal8Bit());
  qputenv("SDL_AUDIODRIVER", "dummy");
  vp::core::CurrentSettings().RandomFlag = 0;
  vp::core::App().TestMode = false;  // as from the title screen: the screen covered, the cursor hidden

  // The show ends by itself after its one slide; the look happens from a timer meanwhile, inside
  // the run's wait.
  vp::player::PlayerLaunch launch;
  launch.SnapshotFolder = show.Home() + "/shots";
  launch.PassLimit = 1;
  double cpu0 = -1, t0 = 0, percent = -1;
  std::unique_ptr<CpuWindow> sound;
  std::optional<double> soundPercent;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (cpu0 < 0 && QFileInfo::exists(launch.SnapshotFolder + "/slide-001.png")) {
      sound = std::make_unique<CpuWindow>(vp::bench::ProcessWithHome(SoundProgram(), show.Home()));
      cpu0 = OwnCpuSeconds();
      t0 = Now();
    } else if (cpu0 >= 0 && percent < 0 && Now() - t0 >= 10) {
      const double wall = Now() - t0;
      percent = 100.0 * (OwnCpuSeconds() - cpu0) / wall;
      soundPercent = sound->Percent(wall);
      look.stop();
    }
  });
  look.start(250);
  vp::player::RunPlayerAndWait(0, launch);
  if (percent < 0) {
    std::printf("5. wait: the slide never stayed up for 10 seconds\n");
    return;
  }
  std::printf("5. CPU while the program waits for a run inside it, 10 s of a slide on display: %.2f %% of one core"
              " (goal < 2 %%)\n", percent);
  std::printf("   %s\n", qPrintable(SoundCpuText(*sound, soundPercent)));
  gSummary << QString::asprintf("wait %.2f %%", percent);
}

// ---- 6. A key while a hostile metafile is drawn --------------------------------------------

// The worst of the runs: seconds from the key to the end sequence and to the end of the program.
struct EndKeyFigures {
  double toEndSequence = -1, toProgramEnd = -1;
};

EndKeyFigures MeasureEndKey() {
  EndKeyFigures worst;
  std::printf("6. A key while a metafile of one 30,000-point polygon is drawn, to the end of the run:\n");
  for (const double after : {1.1, 1.3, 1.5, 1.8}) {
    BenchShow show;
    BenchShow::Slide slide;
    slide.file = vp::tools::CrissCrossPolygonMetafile(30000, 20);
    slide.suffix = "wmf";
    slide.delay = 30;
    if (!show.Write({slide}, {{"ErrorTrace", "ON"}, {"picinfoFlag", " 0"}, {"Cancel Mode", " 4"}})) {
      std::printf("   cannot write the show\n");
      return worst;
    }
    TraceTimes trace(show.TracePath());
    QProcess player;
    show.Start(player, BinDir(), {"/S"});
    WaitFor([&] {
      trace.Poll(2);
      return trace.Seen("Showing file") >= 0;
    }, 20000);
    const double showing = trace.Seen("Showing file");
    // The picture is drawn once the sound's pause of about a second is over.
    while (showing >= 0 && Now() < showing + after) trace.Poll(2);
    const double key = Now();
    QProcess::execute("xdotool", {"key", "space"});
    WaitFor([&] {
      trace.Poll(2);
      return player.state() == QProcess::NotRunning;
    }, 300000);
    const double ended = Now();
    for (int i = 0; i < 10; ++i) trace.Poll(5);
    const double drawn = trace.Seen("Leaving LOADSLIDE routine");
    const double done = trace.Seen("vmplay52 done");
    EndChild(player);
    if (showing < 0 || done < 0) {
      std::printf("   key %.1f s after the slide began: incomplete run (exit %d)\n", after, player.exitCode());
      QFile log(show.TracePath());
      if (log.open(QIODevice::ReadOnly)) std::printf("%s\n", log.readAll().right(800).constData());
      continue;
    }
    std::printf("   key %.1f s after the slide began (%s): end sequence %.3f s later, program ended %.3f s later\n",
                after, drawn >= 0 && drawn < key ? "drawing was over" : "while drawing", done - key, ended - key);
    worst.toEndSequence = std::max(worst.toEndSequence, done - key);
    worst.toProgramEnd = std::max(worst.toProgramEnd, ended - key);
  }
  return worst;
}

// ---- 7. A caption of 60,000 characters ------------------------------------------------------

// The longest gap between two turns of a 5 ms heartbeat while a one-slide show with the given
// caption runs in this process, in ms (negative when the run failed).
double LongestHoldWithCaption(const QString& caption) {
  BenchShow show;
  const QSize size = QGuiApplication::primaryScreen()->size();
  if (!show.Write({{vp::bench::NoisyPicture(size, 4), caption, 0, 0, 1}}, {})) return -1;
  qputenv("HOME", show.Home().toLocal8Bit());
  vp::core::Settings& s = vp::core::CurrentSettings();
  s.RandomFlag = 0;
  s.DissolveType = 0;
  s.picinfoFlag = 1;
  QElapsedTimer sinceTurn;
  double longest = 0;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e6);
    sinceTurn.restart();
  });
  heartbeat.start(5);
  sinceTurn.start();
  QPointer<vp::player::Vmplay52> form = StartOnePassHere();
  if (!form || !WaitFor([&] { return !vp::player::RunFlags().PlayerRunning; }, 120000)) return -1;
  return longest;
}

// The longest hold with a caption of 60,000 characters and with a short one, in ms.
std::pair<double, double> MeasureCaption() {
  QString longCaption;
  for (int word = 0; longCaption.size() < 60000; ++word) longCaption += QString("word%1 ").arg(word);
  longCaption.truncate(60000);
  const double held = LongestHoldWithCaption(longCaption);
  const double shortHeld = LongestHoldWithCaption("A caption under the picture");
  std::printf("7. Longest hold of the window while a slide with its caption shows: 60,000 characters %.1f ms, "
              "a short caption %.1f ms\n", held, shortHeld);
  return {held, shortHeld};
}

// ---- 8. Peak memory over hostile pictures -------------------------------------------------

// The player's peak memory, in MB, once the last of `slides` is on display (negative when the
// run never got there).
double PeakWhenLastShows(const std::vector<BenchShow::Slide>& slides) {
  BenchShow show;
  if (!show.Write(slides, {{"ErrorTrace", "ON"}, {"picinfoFlag", " 0"}})) return -1;
  const QString last = QString("%1/pictures/%2.bmp").arg(show.Home()).arg(slides.size());
  TraceTimes trace(show.TracePath());
  QProcess player;
  show.Start(player, BinDir(), {"/S", "/t"});
  // Every hostile picture holds the show for its 8-second load error.
  const bool shown = WaitFor([&] {
    trace.Poll(2);
    return trace.Seen("Leaving LOADSLIDE") >= 0 && trace.Seen("Showing file " + last) >= 0;
  }, 30000 + 10000 * int(slides.size()));
  vp::platform::SleepInEventLoop(1000);
  const double peak = shown ? vp::bench::PeakResidentMb(player.processId()) : -1;
  if (!shown) {
    QFile log(show.TracePath());
    if (log.open(QIODevice::ReadOnly)) std::printf("   the picture never showed; the trace ends:\n%s\n", log.readAll().right(1200).constData());
  }
  EndChild(player);
  return peak;
}

std::pair<double, double> MeasureHostilePeak() {
  using namespace vp::tools;
  const QSize size = QGuiApplication::primaryScreen()->size();
  BenchShow::Slide sound{vp::bench::NoisyPicture(size, 5), "", 0, 0, 5};
  const auto file = [](QByteArray bytes, const char* suffix) {
    BenchShow::Slide slide;
    slide.file = std::move(bytes);
    slide.suffix = suffix;
    return slide;
  };
  const std::vector<BenchShow::Slide> hostile = {
      file(GifWithScreen(16000, 16000), "gif"),
      file(ProgressiveJpegClaiming(16000, 16000), "jpg"),
      file(ProgressiveJpegClaiming(65500, 3900), "jpg"),
      file(BmpHeaders(16000, 16000, 24) + QByteArray(4096, '\x40'), "bmp"),
      file(PackBitsTiffClaiming(16000, 16000), "tif"),
      file(JpegWithComments(500000), "jpg"),
      sound,
  };
  const double withHostile = PeakWhenLastShows(hostile);
  const double alone = PeakWhenLastShows({sound});
  std::printf("8. Player's peak memory when its picture shows: after six hostile pictures %.1f MB, alone %.1f MB\n",
              withHostile, alone);
  return {withHostile, alone};
}

}  // namespace

int main(int argc, char** argv) {
  const bool wayland = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--wayland") == 0; });
  if (wayland && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "bench-player --wayland needs a Wayland compositor (run it under tests/e2e/weston.py --nested)\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", wayland ? "wayland" : "xcb");
  // The runs inside this process keep their single-instance marker and links to themselves.
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "bench-player needs an X display (run it under xvfb-run)\n");
    return 1;
  }
  if (!QFileInfo(BinDir() + "/VmPlexa").isExecutable()) {
    std::fprintf(stderr, "bench-player: %s/VmPlexa is missing\n", qPrintable(BinDir()));
    return 1;
  }
  // Arguments: the parts to run (cpu, start, memory, frames, wait; all without one), and --dissolve=N for the
  // dissolve between the pictures of the frame part (1 block, the default; 2 the picture's effect).
  QStringList only;
  int dissolveType = 1;
  int starts = 300;
  for (const QString& arg : app.arguments().mid(1)) {
    if (arg.startsWith("--dissolve="))
      dissolveType = std::clamp(arg.section('=', 1).toInt(), 1, 2);
    else if (arg.startsWith("--starts="))
      starts = std::max(1, arg.section('=', 1).toInt());
    else if (arg != "--wayland")
      only << arg;
  }
  const auto wanted = [&](const char* name) { return only.isEmpty() || only.contains(name); };
  if (wanted("cpu")) MeasureIdleCpu();
  if (wanted("start")) MeasureStart(d);
  if (only.contains("starts")) MeasureStartsRepeated(d, starts);  // long: only when asked for
  if (wanted("memory")) MeasureMemory();
  if (wanted("frames")) MeasureFrames(dissolveType);
  if (wanted("wait")) MeasureWaitCpu();
  if (wanted("endkey")) {
    const EndKeyFigures endKey = MeasureEndKey();
    gSummary << QString::asprintf("end key worst %.3f s to the end sequence, %.3f s to the end of the program",
                              endKey.toEndSequence, endKey.toProgramEnd);
  }
  if (wanted("caption")) {
    const auto [held, shortHeld] = MeasureCaption();
    gSummary << QString::asprintf("caption held %.0f ms (short %.0f ms)", held, shortHeld);
  }
  if (wanted("hostile")) {
    const auto [withHostile, alone] = MeasureHostilePeak();
    gSummary << QString::asprintf("hostile pictures peak MB %.0f (alone %.0f)", withHostile, alone);
  }
  XCloseDisplay(d);
  std::printf("%s\n", qPrintable(gSummary.join("; ")));
  return 0;
}
