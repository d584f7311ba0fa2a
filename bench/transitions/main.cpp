// bench-transitions: how long every transition effect takes to draw one frame at 1920x1080 and
// at 3840x2160, against the time of one full-frame memory copy of that size measured in the same
// run, and how even the frame pace stays while a large JPEG decodes on another core.
//
// Each effect runs as the image control runs it: at its default speed and grain (both
// granularity modes), one frame every 1/60 s of its calculated duration, drawn into a frame of
// its own that starts out as a copy of the old picture (made before the run's time). Every run is made three times and the one
// with the lowest worst frame counts (the raw worst of all three is printed too): on a shared
// machine other work stretches single frames at random. The main thread keeps to the first CPU
// it may use and the decoder to the second; the helpers that share the drawing of large frames
// may use both: run it as `taskset -c 2,3 bench-transitions`.
// Arguments: --size=WIDTHxHEIGHT measures that size alone; effect numbers measure only those
// effects, without the pace. The last line gives, for each size, the worst frame in ms and in
// full-frame copies and the pace's p95/median.
#include <pthread.h>
#include <sched.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "media/transitions/EffectTable.h"
#include "media/transitions/RowBands.h"
#include "media/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"
#include "BenchPictures.h"

namespace {

using Clock = std::chrono::steady_clock;
using vp::controls::CreateTransition;
using vp::controls::TransitionSeconds;
using vp::controls::transitions::FindEffect;
using vp::controls::transitions::IsReveal;

const QSize kScreens[] = {{1920, 1080}, {3840, 2160}};
constexpr double kFramesPerSecond = 60;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

std::vector<int> AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (CPU_ISSET(c, &set)) cpus.push_back(c);
    }
  }
  return cpus;
}

void PinThread(pthread_t thread, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  pthread_setaffinity_np(thread, sizeof(set), &set);
}


// The time of one full-frame copy (width x height x 4 bytes): the median of many.
double FullFrameCopyMs(QSize screen) {
  const size_t bytes = size_t(screen.width()) * screen.height() * 4;
  std::vector<char> a(bytes, 1), b(bytes, 2);
  std::vector<double> times;
  for (int i = 0; i < 60; ++i) {
    const auto start = Clock::now();
    std::memcpy(b.data(), a.data(), bytes);
    times.push_back(MillisecondsSince(start));
    a[size_t(i)] = b[size_t(i) + 1];  // keep the copy from being optimised away
  }
  return Median(times);
}

struct EffectFigures {
  int effect = 0;
  double setupMs = 0, meanMs = 0, worstMs = 0, rawWorstMs = 0;
  int frames = 0;
};

constexpr int kRepeats = 3;

EffectFigures MeasureRun(int effect, int mode, const QImage& from, const QImage& to) {
  const QSize screen = from.size();
  const auto& d = vp::showdata::EffectAt(effect);
  EffectFigures f;
  f.effect = effect;
  const auto setup = Clock::now();
  auto run = CreateTransition(effect, d.Grain(mode), from, to, uint32_t(effect));
  f.setupMs = MillisecondsSince(setup);
  const double seconds = TransitionSeconds(effect, d.DefaultSpeed(mode), d.Grain(mode), screen);
  f.frames = std::max(1, int(std::ceil(seconds * kFramesPerSecond)));
  // A frame of its own, as the image control gives the run before its first frame.
  QImage frame = from.copy();
  double total = 0;
  for (int i = 1; i <= f.frames; ++i) {
    const auto start = Clock::now();
    run->Render(double(i) / f.frames, frame);
    const double ms = MillisecondsSince(start);
    total += ms;
    f.worstMs = std::max(f.worstMs, ms);
  }
  f.meanMs = total / f.frames;
  return f;
}

EffectFigures MeasureEffect(int effect, int mode, const QImage& from, const QImage& to) {
  EffectFigures best;
  double rawWorst = 0;
  for (int i = 0; i < kRepeats; ++i) {
    const EffectFigures f = MeasureRun(effect, mode, from, to);
    rawWorst = std::max(rawWorst, f.worstMs);
    if (i == 0 || f.worstMs < best.worstMs) best = f;
  }
  best.rawWorstMs = rawWorst;
  return best;
}

// A large photo-sized JPEG, decoded over and over by the other core while frames are drawn.
QByteArray BigJpeg() {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.write(vp::bench::NoisyPicture(QSize(6000, 4000), 5));
  return data;
}

struct Pace {
  double medianMs = 0, p95Ms = 0;
  int decodes = 0;
};

// Draws the given effects one after another at 60 frames a second while `decoder` runs, and
// measures the intervals between finished frames.
Pace MeasurePace(const std::vector<int>& effects, const QImage& from, const QImage& to, int decoderCpu) {
  const QByteArray jpeg = BigJpeg();
  std::atomic<bool> stop{false};
  std::atomic<int> decodes{0};
  std::thread decoder([&] {
    while (!stop) {
      QByteArray copy = jpeg;
      QBuffer buffer(&copy);
      QImageReader reader(&buffer, "jpeg");
      if (!reader.read().isNull()) ++decodes;
    }
  });
  if (decoderCpu >= 0) PinThread(decoder.native_handle(), decoderCpu);
  while (decodes == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  std::vector<double> intervals;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kFramesPerSecond));
  auto next = Clock::now();
  Clock::time_point lastDone{};
  for (int effect : effects) {
    const auto& d = vp::showdata::EffectAt(effect);
    auto run = CreateTransition(effect, d.Grain(0), from, to, uint32_t(effect));
    const int frames = std::max(
        1, int(std::ceil(TransitionSeconds(effect, d.DefaultSpeed(0), d.Grain(0), from.size()) * kFramesPerSecond)));
    QImage frame = from.copy();
    lastDone = {};
    next = Clock::now();
    for (int i = 1; i <= frames; ++i) {
      next += period;
      std::this_thread::sleep_until(next);
      run->Render(double(i) / frames, frame);
      const auto done = Clock::now();
      if (lastDone != Clock::time_point{}) {
        intervals.push_back(std::chrono::duration<double, std::milli>(done - lastDone).count());
      }
      lastDone = done;
    }
  }
  stop = true;
  decoder.join();
  return {Median(intervals), Percentile(intervals, 0.95), decodes.load()};
}

struct SizeFigures {
  QSize screen;
  EffectFigures worst;
  double copyMs = 0;
  Pace pace;
  bool paced = false;
};

// Every effect (or the given ones) at one screen size: a row per effect and mode, then the
// size's summary; the pace too when every effect was measured.
SizeFigures MeasureSize(QSize screen, const std::vector<int>& effects, bool withPace, int decoderCpu) {
  SizeFigures out;
  out.screen = screen;
  const QImage from = vp::bench::NoisyPicture(screen, 1, QImage::Format_ARGB32_Premultiplied),
               to = vp::bench::NoisyPicture(screen, 2, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> copyTimes{FullFrameCopyMs(screen)};
  std::printf("\n%dx%d\n", screen.width(), screen.height());
  std::printf("%-4s %-18s %-5s %9s %7s %9s %9s %8s %9s\n", "no", "name", "mode", "setup ms", "frames", "mean ms",
              "worst ms", "copies", "raw worst");
  std::vector<std::pair<EffectFigures, int>> rows;
  for (int effect : effects) {
    for (int mode : {0, 1}) rows.push_back({MeasureEffect(effect, mode, from, to), mode});
    copyTimes.push_back(FullFrameCopyMs(screen));
  }
  out.copyMs = Median(copyTimes);
  EffectFigures worstReveal;
  for (const auto& [f, mode] : rows) {
    std::printf("%-4d %-18s %-5s %9.2f %7d %9.3f %9.3f %8.2f %9.3f\n", f.effect, vp::showdata::EffectAt(f.effect).name,
                mode ? "fine" : "norm", f.setupMs, f.frames, f.meanMs, f.worstMs, f.worstMs / out.copyMs, f.rawWorstMs);
    if (f.worstMs > out.worst.worstMs) out.worst = f;
    if (IsReveal(FindEffect(f.effect)->look.family) && f.worstMs > worstReveal.worstMs) worstReveal = f;
  }
  std::printf("full-frame copy (%dx%dx4 bytes): %.3f ms\n", screen.width(), screen.height(), out.copyMs);
  std::printf("wipes, blinds and block dissolves: worst frame %.3f ms (effect %d), %.2f full-frame copies\n",
              worstReveal.worstMs, worstReveal.effect, worstReveal.worstMs / out.copyMs);
  if (withPace) {
    out.pace = MeasurePace({82, 24, 48, 11, 98, 39}, from, to, decoderCpu);
    out.paced = true;
    std::printf("frame pace at 60/s while decoding a 6000x4000 JPEG (%d decodes): median %.2f ms, p95 %.2f ms, "
                "p95/median %.2f\n",
                out.pace.decodes, out.pace.medianMs, out.pace.p95Ms,
                out.pace.medianMs > 0 ? out.pace.p95Ms / out.pace.medianMs : 0);
  }
  std::printf("worst frame ms: %.3f (effect %d), %.2f full-frame copies\n", out.worst.worstMs, out.worst.effect,
              out.worst.worstMs / out.copyMs);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto cpus = AllowedCpus();
  // The helpers that share large frames start before the main thread keeps to its CPU, so that
  // they may run on every CPU given, as they do in the player.
  vp::controls::transitions::StartRowBandHelpers();
  if (!cpus.empty()) PinThread(pthread_self(), cpus[0]);
  const int decoderCpu = cpus.size() > 1 ? cpus[1] : -1;
  std::printf("drawing on cpu %d, decoding on %s\n", cpus.empty() ? -1 : cpus[0],
              decoderCpu >= 0 ? qPrintable(QString("cpu %1").arg(decoderCpu)) : "the same cpu");

  std::vector<QSize> screens(std::begin(kScreens), std::end(kScreens));
  std::vector<int> effects;
  for (const QString& arg : app.arguments().mid(1)) {
    if (arg.startsWith("--size=")) {
      const QStringList wh = arg.section('=', 1).split('x');
      const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
      if (size.isEmpty()) {
        std::fprintf(stderr, "bench-transitions: --size=WIDTHxHEIGHT, not %s\n", qPrintable(arg));
        return 2;
      }
      screens = {size};
    } else {
      effects.push_back(arg.toInt());
    }
  }
  const bool everything = effects.empty();
  for (int effect = 0; everything && effect <= vp::controls::kLastTransitionEffect; ++effect) effects.push_back(effect);

  std::vector<SizeFigures> sizes;
  for (QSize screen : screens) sizes.push_back(MeasureSize(screen, effects, everything, decoderCpu));
  // The figures of every size on one line.
  QStringList summary;
  for (const SizeFigures& f : sizes) {
    QString part = QString::asprintf("%dx%d worst frame %.3f ms (effect %d) %.2f copies", f.screen.width(),
                                     f.screen.height(), f.worst.worstMs, f.worst.effect, f.worst.worstMs / f.copyMs);
    if (f.paced) part += QString::asprintf(", pace p95/median %.2f", f.pace.medianMs > 0 ? f.pace.p95Ms / f.pace.medianMs : 0);
    summary << part;
  }
  std::printf("%s\n", qPrintable(summary.join("; ")));
  return 0;
}
