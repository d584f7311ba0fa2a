// bench-decode: times, on whatever cores it is given (run it with `taskset -c 0`), medians of
// several runs of
//   - the screen-size preload (1920x1080) of a photo-like 24-megapixel JPEG of quality 90,
//     against libjpeg-turbo's `djpeg -scale 1/2` of the same file;
//   - the PCX and TGA decoders at 24 megapixels, against Qt reading the same pixels from an
//     uncompressed BMP;
//   - the peak memory the JPEG preload adds;
//   - the status, the peak memory and the time of the screen-size preload of each small hostile
//     picture (headers that ask for gigabytes, a JPEG of 500,000 comments), each in a process
//     of its own.
//   - an 8K (7680x4320) 24-bit BMP at its natural size and fitted to the screen, against reading
//     the file's bytes and against Qt's reader;
// The last line reads: jpeg preload x1.NN djpeg; pcx x1.NN bmp; tga x1.NN bmp; peak MB NN;
// hostile peak MB NN, comments NN ms; 8k bmp NN ms (fitted NN ms, file read NN ms)
// With the argument `hostile`, only the hostile pictures; the last line is then the part after
// "peak MB NN; " up to the 8k bitmap. With `bmp`, only the 8k bitmap: its part of the last line.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchPictures.h"
#include "BenchTiming.h"
#include "PictureBombs.h"
#include "media/image/PictureDecoder.h"

namespace {

using vp::controls::image::DecodePictureFile;
using vp::controls::image::DecodeRequest;

constexpr int kWidth = 6000, kHeight = 4000;  // 24 megapixels
constexpr int kRuns = 7;
const QSize kScreen(1920, 1080);

// Resident memory (KB) now and at its peak since the peak was last reset.
long StatusKb(const char* field) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
  return -1;
}

bool ResetPeak() {
  QFile clear("/proc/self/clear_refs");
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

bool Convert(const QStringList& args) { return QProcess::execute("/usr/bin/convert", args) == 0; }

// In a process of its own (nothing freed before can be reused): the peak resident memory one
// screen-size preload of `jpeg` adds, in MB.
double PreloadPeakMb(const QString& jpeg, const QString& warmUp) {
  DecodeRequest preload;
  preload.fitSize = kScreen;
  DecodePictureFile(warmUp, preload);  // loads the JPEG reader
  const long before = StatusKb("VmRSS:");
  if (!ResetPeak() || before < 0) return -1;
  const vp::controls::image::Decoded d = DecodePictureFile(jpeg, preload);
  const long peak = StatusKb("VmHWM:");
  return d.status == 0 && peak >= 0 ? (peak - before) / 1024.0 : -1;
}

// In a process of its own: "STATUS ADDED_MB PEAK_MB MS" of one screen-size preload of `path`:
// the peak resident memory over what the process held before it, the peak itself (VmHWM), and
// the time until the load had its status.
void PrintBombPeak(const QString& path) {
  DecodeRequest preload;
  preload.fitSize = kScreen;
  const long before = StatusKb("VmRSS:");
  if (!ResetPeak() || before < 0) return;
  QElapsedTimer clock;
  clock.start();
  const int status = DecodePictureFile(path, preload).status;
  const double ms = clock.nsecsElapsed() / 1e6;
  const long peak = StatusKb("VmHWM:");
  std::printf("%d %.1f %.1f %.1f\n", status, (peak - before) / 1024.0, peak / 1024.0, ms);
}

struct Bomb {
  const char* name;
  QByteArray bytes;
  qint64 sparseSize = 0;  // grown to this size without its bytes written
};

struct BombFigures {
  double worstPeakMb = -1;  // VmHWM of the worst preload
  double commentsMs = -1;   // the JPEG with 500,000 comments, to its load status
};

BombFigures ReportBombs(const QString& self, const QTemporaryDir& dir) {
  using namespace vp::tools;
  const QByteArray bmp = BmpHeaders(16000, 16000, 24);
  const QByteArray comments = JpegWithComments(500000);
  const Bomb bombs[] = {
      {"gif, logical screen 16000x16000", GifWithScreen(16000, 16000)},
      {"progressive jpeg 16000x16000", ProgressiveJpegClaiming(16000, 16000)},
      {"progressive jpeg 65500x3900", ProgressiveJpegClaiming(65500, 3900)},
      {"bmp 16000x16000 cut after its headers", bmp + QByteArray(4096, '\x40')},
      {"palette bmp 16000x16000 (sparse)", BmpHeaders(16000, 16000, 8), BmpHeaders(16000, 16000, 8).size() + 256000000LL},
      {"packbits tiff 16000x16000", PackBitsTiffClaiming(16000, 16000)},
      {"jpeg with 500000 comments", comments},
  };
  BombFigures figures;
  int n = 0;
  for (const Bomb& b : bombs) {
    QFile file(dir.filePath(QString("bomb%1").arg(++n)));
    if (!file.open(QIODevice::WriteOnly) || file.write(b.bytes) != b.bytes.size()) return figures;
    if (b.sparseSize > 0) file.resize(b.sparseSize);
    file.close();
    QProcess child;
    child.start(self, {"--bomb", file.fileName()});
    child.waitForFinished(600000);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 4) {
      std::printf("%s: the run failed\n", b.name);
      continue;
    }
    std::printf("%s (%lld bytes): status %s, peak %s MB (%s MB over the process before it), %s ms\n", b.name,
                qint64(b.bytes.size()), out[0].constData(), out[2].constData(), out[1].constData(), out[3].constData());
    figures.worstPeakMb = std::max(figures.worstPeakMb, out[2].toDouble());
    if (b.bytes == comments) figures.commentsMs = out[3].toDouble();
  }
  return figures;
}

struct BmpFigures {
  double whole = -1, fitted = -1, read = -1;
};

// An 8K bitmap: decoded whole and fitted to the screen, against the plain read of its bytes
// (the floor) and Qt's reader.
BmpFigures MeasureLargeBitmap(QTemporaryDir& dir) {
  const QString path = dir.filePath("8k.bmp");
  {
    const QImage photo = vp::bench::PhotoLikePicture(QSize(kWidth, kHeight)).scaled(7680, 4320);
    if (!photo.save(path, "BMP")) return {};
  }
  DecodeRequest fitted;
  fitted.fitSize = kScreen;
  const std::vector<double> ms = vp::bench::MedianMs(kRuns, {
      [&] { return DecodePictureFile(path).status == 0; },
      [&] { return DecodePictureFile(path, fitted).status == 0; },
      [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.readAll().size() == f.size();
      },
      [&] { return !QImageReader(path, "bmp").read().isNull(); },
      [&] {
        QImageReader reader(path, "bmp");
        reader.setScaledSize(QSize(1920, 1080));
        return !reader.read().isNull();
      },
  });
  QFile::remove(path);
  std::printf("8k bmp (7680x4320, 24 bits): whole %.1f ms, fitted to %dx%d %.1f ms; file read %.1f ms, "
              "Qt's reader %.1f ms (fitted %.1f ms)\n",
              ms[0], kScreen.width(), kScreen.height(), ms[1], ms[2], ms[3], ms[4]);
  return {ms[0], ms[1], ms[2]};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (app.arguments().size() == 4 && app.arguments()[1] == "--peak") {
    std::printf("%.1f\n", PreloadPeakMb(app.arguments()[2], app.arguments()[3]));
    return 0;
  }
  if (app.arguments().size() == 3 && app.arguments()[1] == "--bomb") {
    PrintBombPeak(app.arguments()[2]);
    return 0;
  }
  QTemporaryDir dir;
  if (app.arguments().size() == 2 && app.arguments()[1] == "bmp") {
    const BmpFigures b = MeasureLargeBitmap(dir);
    std::printf("8k bmp %.0f ms (fitted %.0f ms, file read %.0f ms)\n", b.whole, b.fitted, b.read);
    return b.whole < 0 ? 1 : 0;
  }
  if (app.arguments().size() == 2 && app.arguments()[1] == "hostile") {
    const BombFigures bombs = ReportBombs(app.applicationFilePath(), dir);
    std::printf("hostile peak MB %.0f, comments %.0f ms\n", bombs.worstPeakMb, bombs.commentsMs);
    return bombs.worstPeakMb < 0 ? 1 : 0;
  }
  const QString jpeg = dir.filePath("photo.jpg"), bmp = dir.filePath("photo.bmp"), pcx = dir.filePath("photo.pcx"),
                tga = dir.filePath("photo.tga");
  {
    const QImage photo = vp::bench::PhotoLikePicture(QSize(kWidth, kHeight));
    if (!photo.save(jpeg, "JPG", 90) || !photo.save(bmp, "BMP")) {
      std::fprintf(stderr, "bench-decode: cannot write the test pictures\n");
      return 1;
    }
  }
  if (!Convert({bmp, pcx}) || !Convert({bmp, "-compress", "RLE", tga})) {
    std::fprintf(stderr, "bench-decode: /usr/bin/convert could not write PCX and TGA\n");
    return 1;
  }
  std::printf("24 MP test pictures: JPEG q90 %.1f MB, PCX %.1f MB, TGA (RLE) %.1f MB, BMP %.1f MB\n",
              QFile(jpeg).size() / 1e6, QFile(pcx).size() / 1e6, QFile(tga).size() / 1e6, QFile(bmp).size() / 1e6);

  DecodeRequest preload;
  preload.fitSize = kScreen;
  const std::vector<double> ms = vp::bench::MedianMs(kRuns, {
      [&] { return DecodePictureFile(jpeg, preload).status == 0; },
      [&] { return QProcess::execute("djpeg", {"-scale", "1/2", "-outfile", "/dev/null", jpeg}) == 0; },
      [&] { return !QImageReader(bmp, "bmp").read().isNull(); },
      [&] { return DecodePictureFile(pcx).status == 0; },
      [&] { return DecodePictureFile(tga).status == 0; },
  });
  const double ours = ms[0], djpeg = ms[1], bmpMs = ms[2], pcxMs = ms[3], tgaMs = ms[4];
  std::printf("jpeg: screen-size preload %.1f ms, djpeg -scale 1/2 %.1f ms\n", ours, djpeg);
  std::printf("pcx: %.1f ms, tga: %.1f ms, bmp through Qt: %.1f ms\n", pcxMs, tgaMs, bmpMs);

  // Peak memory of one preload, over what the process held before it.
  const QString small = dir.filePath("small.jpg");
  QImage(64, 64, QImage::Format_RGB32).save(small, "JPG");
  QProcess child;
  child.start(app.applicationFilePath(), {"--peak", jpeg, small});
  child.waitForFinished(120000);
  const double peakMb = child.exitCode() == 0 ? child.readAllStandardOutput().trimmed().toDouble() : -1;
  const QSize shown = DecodePictureFile(jpeg, preload).picture.image().size();
  const double screenMb = shown.width() * shown.height() * 4 / 1048576.0;
  // libjpeg's DCT scaling decodes at 3/8 of the natural size before the final scaling.
  const double intermediateMb = std::ceil(kWidth * 3 / 8.0) * std::ceil(kHeight * 3 / 8.0) * 4 / 1048576.0;
  const double fullMb = kWidth * double(kHeight) * 4 / 1048576.0;
  std::printf("jpeg preload: picture %dx%d (%.1f MB), DCT-scaled intermediate %.1f MB, peak %.1f MB "
              "(a full-size frame would be %.0f MB)\n",
              shown.width(), shown.height(), screenMb, intermediateMb, peakMb, fullMb);

  const BombFigures bombs = ReportBombs(app.applicationFilePath(), dir);
  const BmpFigures bitmap = MeasureLargeBitmap(dir);

  if (bitmap.whole < 0 || ours < 0 || djpeg < 0 || bmpMs < 0 || pcxMs < 0 || tgaMs < 0) {
    std::fprintf(stderr, "bench-decode: a run failed\n");
    return 1;
  }
  std::printf("jpeg preload x%.2f djpeg; pcx x%.2f bmp; tga x%.2f bmp; peak MB %.0f; hostile peak MB %.0f, comments %.0f ms; "
              "8k bmp %.0f ms (fitted %.0f ms, file read %.0f ms)\n",
              ours / djpeg, pcxMs / bmpMs, tgaMs / bmpMs, peakMb, bombs.worstPeakMb, bombs.commentsMs, bitmap.whole,
              bitmap.fitted, bitmap.read);
  return 0;
}
