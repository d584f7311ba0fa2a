// Lists one generated folder of pictures (30,000 by default, or the count given) in a shown
// file list, several times, and prints for each run the time until the list is full and the
// longest stretch the event loop was held up meanwhile (the gap between two turns of a
// heartbeat timer). The last line gives the medians: "listed 123.4 ms, longest stall 9.8 ms".
//   bench-browse [FILES]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "controls/browse/FileListBox.h"
#include "showdata/PicturePatterns.h"

namespace {

constexpr int kRuns = 7;
const char* const kExtensions[] = {"gif", "JPG", "bmp", "Dib", "pcx", "TGA", "tif", "wmf", "txt", "png"};

struct Run {
  double listedMs = 0;
  double longestStallMs = 0;
  int entries = 0;
};

Run ListOnce(const QString& folder) {
  vp::controls::FileListBox files;
  files.resize(240, 400);
  files.show();
  files.SetPattern(vp::showdata::PictureFilter());
  QApplication::processEvents();

  Run run;
  QElapsedTimer clock, sinceTurn;
  QTimer heartbeat;
  heartbeat.setInterval(1);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    run.longestStallMs = std::max(run.longestStallMs, sinceTurn.nsecsElapsed() / 1e6);
    sinceTurn.restart();
  });
  bool filled = false;
  QObject::connect(&files, &vp::controls::FileListBox::Filled, [&] { filled = true; });
  heartbeat.start();
  clock.start();
  sinceTurn.start();
  files.SetPath(folder);
  // The call itself is part of what the window waits for.
  run.longestStallMs = sinceTurn.nsecsElapsed() / 1e6;
  while (!filled) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  run.listedMs = clock.nsecsElapsed() / 1e6;
  // Let the view lay out and paint what it got, still measured.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 100) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  run.entries = files.ListCount();
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int pictures = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30000;
  QTemporaryDir dir;
  const QString folder = dir.path() + "/Pictures";
  ::mkdir(QFile::encodeName(folder).constData(), 0755);
  // Pictures of every kind, plus a fifth as many files the pattern leaves out.
  int made = 0;
  for (int i = 0; made < pictures; ++i) {
    const char* ext = kExtensions[i % 10];
    const bool picture = i % 10 < 8;
    const QString path = QString("%1/Photo %2.%3").arg(folder).arg(i, 6, 10, QChar('0')).arg(ext);
    ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644));
    if (picture) ++made;
  }
  std::printf("folder of %d pictures (and %d other files)\n", pictures, pictures / 4);
  std::vector<double> listed, stalls;
  for (int r = 0; r < kRuns; ++r) {
    const Run run = ListOnce(folder);
    if (run.entries != pictures) {
      std::fprintf(stderr, "bench-browse: listed %d entries, expected %d\n", run.entries, pictures);
      return 1;
    }
    std::printf("run %d: listed %.1f ms, longest stall %.1f ms\n", r + 1, run.listedMs, run.longestStallMs);
    listed.push_back(run.listedMs);
    stalls.push_back(run.longestStallMs);
  }
  std::printf("listed %.1f ms, longest stall %.1f ms\n", Median(listed), Median(stalls));
  return 0;
}
