// Drives the real add dialog ("Add pictures to slide show") on the offscreen platform and prints
// medians of several runs of
//   - the time from a click on a 24-megapixel JPEG (quality 90, photo-like) with "Auto preview"
//     set until the preview shows it, and the longest stretch the event loop was held up
//     meanwhile (the gap between two turns of a 1 ms heartbeat);
//   - clicks running through eight such photos 40 ms apart: the time from the last click until
//     the last photo shows, and the longest stall;
//   - "Add All" over a folder of 10,000 pictures: the time from the click until the slides are
//     in the show (the listing itself not counted).
// The last line reads: preview NNN ms (stall N ms); run-through NNN ms (stall N ms); add all NNN ms
//   bench-previews [RUNS]
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

#include "BenchPictures.h"
#include "controls/browse/FileListBox.h"
#include "core/AppState.h"
#include "editors/custom/Add_files.h"
#include "platform/Events.h"
#include "previews/AutoPreviews.h"
#include "showdata/SlideList.h"

namespace {

using vp::dialogs::Add_files;

constexpr int kPhotos = 8;
constexpr int kManyPictures = 10000;
const QSize kPhotoSize(6000, 4000);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// The longest time the event loop went without a turn while it runs.
class StallMeter {
 public:
  StallMeter() {
    beat_.setInterval(1);
    QObject::connect(&beat_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6);
      since_.restart();
    });
  }
  void Start() {
    longest_ = 0;
    since_.start();
    beat_.start();
  }
  double Stop() {
    beat_.stop();
    return std::max(longest_, since_.nsecsElapsed() / 1e6);
  }

 private:
  QTimer beat_;
  QElapsedTimer since_;
  double longest_ = 0;
};

// The add dialog shown on `folder`, listed, with "Auto preview" set.
std::unique_ptr<Add_files> OpenOn(const QString& folder, int files) {
  vp::core::App().LastPictureFolder = folder;
  vp::previews::AutoPreviews().AddAutoPreview = 0;
  auto dialog = std::make_unique<Add_files>(nullptr, 0);
  dialog->show();
  while (dialog->File1->Filling() || dialog->File1->ListCount() != files)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  dialog->Check2->click();  // previews nothing yet: no file is chosen
  return dialog;
}

void WaitUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Timing {
  double ms = 0, stallMs = 0;
};

// Runs `clicks` (which starts `clock` at its last click) and times until `wanted` is shown,
// with the longest stall meanwhile.
Timing UntilShown(Add_files& dialog, const QString& wanted, const std::function<void(QElapsedTimer&)>& clicks) {
  bool shown = false;
  auto c = QObject::connect(dialog.Preview(), &vp::previews::PicturePreview::Shown,
                            [&](const QString& path, int) { shown = shown || path == wanted; });
  StallMeter stalls;
  QElapsedTimer clock;
  stalls.Start();
  clicks(clock);
  WaitUntil([&] { return shown; });
  Timing t{clock.nsecsElapsed() / 1e6, stalls.Stop()};
  QObject::disconnect(c);
  return t;
}

QString Photo(const QString& folder, int index) { return folder + QString("/photo%1.jpg").arg(index); }

// One click on photo `index` after another photo was shown, timed until it is shown.
Timing PreviewOnce(Add_files& dialog, const QString& folder, int index) {
  dialog.File1->SetListIndex((index + 1) % kPhotos);
  WaitUntil([&] { return !dialog.Preview()->Busy(); });
  return UntilShown(dialog, Photo(folder, index), [&](QElapsedTimer& clock) {
    clock.start();
    dialog.File1->SetListIndex(index);
  });
}

// Clicks through every photo 40 ms apart; timed from the last click until the last photo shows.
Timing RunThrough(Add_files& dialog, const QString& folder) {
  int next = 0;
  QTimer clicks;
  clicks.setInterval(40);
  return UntilShown(dialog, Photo(folder, kPhotos - 1), [&](QElapsedTimer& clock) {
    QObject::connect(&clicks, &QTimer::timeout, [&] {
      if (next == kPhotos - 1) {
        clicks.stop();
        clock.start();
      }
      dialog.File1->SetListIndex(next++);
    });
    clicks.start();
  });
}

double AddAllOnce(const QString& folder) {
  vp::showdata::CurrentSlideList().Clear();
  auto dialog = OpenOn(folder, kManyPictures);
  dialog->Check2->click();  // no previews for this one
  QElapsedTimer clock;
  clock.start();
  dialog->SSCommand1(1)->click();
  const double ms = clock.nsecsElapsed() / 1e6;
  if (vp::showdata::CurrentSlideList().SlideCount != kManyPictures) {
    std::fprintf(stderr, "bench-previews: %d slides added, expected %d\n", vp::showdata::CurrentSlideList().SlideCount,
                 kManyPictures);
    return -1;
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

  const QString photos = home.path() + "/photos";
  QDir().mkpath(photos);
  std::printf("writing %d photo-like JPEGs of %dx%d...\n", kPhotos, kPhotoSize.width(), kPhotoSize.height());
  for (int i = 0; i < kPhotos; ++i) {
    const QImage photo = vp::bench::NoisyPicture(kPhotoSize, 1000 + i);
    if (!photo.save(Photo(photos, i), "JPEG", 90)) {
      std::fprintf(stderr, "bench-previews: cannot write the photos\n");
      return 1;
    }
  }
  const QString many = home.path() + "/many";
  QDir().mkpath(many);
  for (int i = 0; i < kManyPictures; ++i) {
    const QString path = QString("%1/Picture %2.jpg").arg(many).arg(i, 5, 10, QChar('0'));
    ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644));
  }

  std::vector<double> preview, previewStall, through, throughStall, addAll;
  for (int r = 0; r < runs; ++r) {
    {
      auto dialog = OpenOn(photos, kPhotos);
      const Timing p = PreviewOnce(*dialog, photos, r % kPhotos);
      const Timing t = RunThrough(*dialog, photos);
      std::printf("run %d: preview %.0f ms (stall %.1f ms), run-through %.0f ms (stall %.1f ms)", r + 1, p.ms,
                  p.stallMs, t.ms, t.stallMs);
      preview.push_back(p.ms);
      previewStall.push_back(p.stallMs);
      through.push_back(t.ms);
      throughStall.push_back(t.stallMs);
    }
    const double a = AddAllOnce(many);
    if (a < 0) return 1;
    std::printf(", add all %.0f ms\n", a);
    addAll.push_back(a);
  }
  std::printf("preview %.0f ms (stall %.1f ms); run-through %.0f ms (stall %.1f ms); add all %.0f ms\n", Median(preview),
              Median(previewStall), Median(through), Median(throughStall), Median(addAll));
  return 0;
}
