// bench-heif: times, on whatever cores it is given, medians of several runs of the screen-size
// preload (fitted to 1920x1080) of a photo-like 12-megapixel (4000x3000) HEIC and AVIF, each
// beside libheif's own command-line decoder `heif-convert` writing the same file's pixels as
// Y4M (its cheapest output: no colour conversion, no compression), and, for the AVIF, libavif's
// `avifdec` to Y4M. The files are made once by `heif-enc` at quality 85.
// The last line reads: heic NNN ms x0.NN heif-convert; avif NNN ms x0.NN heif-convert (avifdec NNN ms)
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchPictures.h"
#include "BenchTiming.h"
#include "media/image/PictureDecoder.h"

namespace {

constexpr int kRuns = 7;
const QSize kPhoto(4000, 3000), kScreen(1920, 1080);

bool Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  p.waitForFinished(-1);
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool Preload(const QString& path) {
  vp::controls::image::DecodeRequest request;
  request.fitSize = kScreen;
  return vp::controls::image::DecodePictureFile(path, request).status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  for (const char* tool : {"heif-enc", "heif-convert", "avifdec"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      std::fprintf(stderr, "%s is missing (scripts/install-deps.sh installs it)\n", tool);
      return 1;
    }
  QTemporaryDir dir;
  const QString png = dir.filePath("photo.png"), heic = dir.filePath("photo.heic"), avif = dir.filePath("photo.avif");
  if (!vp::bench::PhotoLikePicture(kPhoto).save(png) || !Run("heif-enc", {"-q", "85", "-o", heic, png}) ||
      !Run("heif-enc", {"-A", "-q", "85", "-p", "speed=9", "-o", avif, png})) {
    std::fprintf(stderr, "could not make the pictures\n");
    return 1;
  }
  const QString y4m = dir.filePath("out.y4m");
  const std::vector<double> ms = vp::bench::MedianMs(kRuns, {
      [&] { return Preload(heic); },
      [&] { return Run("heif-convert", {"--quiet", heic, y4m}); },
      [&] { return Preload(avif); },
      [&] { return Run("heif-convert", {"--quiet", avif, y4m}); },
      [&] { return Run("avifdec", {avif, y4m}); },
  });
  if (ms[0] < 0) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::printf("heic 4000x3000 preload %.0f ms, heif-convert %.0f ms\n", ms[0], ms[1]);
  std::printf("avif 4000x3000 preload %.0f ms, heif-convert %.0f ms, avifdec %.0f ms\n", ms[2], ms[3], ms[4]);
  std::printf("heic %.0f ms x%.2f heif-convert; avif %.0f ms x%.2f heif-convert (avifdec %.0f ms)\n", ms[0],
              ms[0] / ms[1], ms[2], ms[2] / ms[3], ms[4]);
  return 0;
}
