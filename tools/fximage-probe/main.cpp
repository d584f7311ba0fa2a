// fximage-probe FILE [OUT.png]: loads FILE as the image control does and prints
// "STATUS WIDTH HEIGHT" (load status, natural size in pixels); with OUT.png also writes the
// picture at its natural size. Exits 0 whenever it could run, whatever the status.
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <algorithm>

#include "controls/image/PictureDecoder.h"
#include "platform/ScreenMetrics.h"

int main(int argc, char** argv) {
  // Metafile text needs fonts, and so a GUI application; no display is needed for that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream out(stdout), err(stderr);
  if (args.size() < 2 || args.size() > 3) {
    err << "usage: fximage-probe FILE [OUT.png]\n";
    return 2;
  }
  vp::controls::image::DecodeRequest request;  // no fit size: the picture at its natural size
  request.dotsPerInch = 1440.0 / std::max(1, vp::platform::PixelSizeX());
  const vp::controls::image::Decoded result = vp::controls::image::DecodePictureFile(args[1], request);
  const QSize natural = result.picture.naturalSize();
  out << result.status << ' ' << natural.width() << ' ' << natural.height() << '\n';
  out.flush();
  if (args.size() == 3 && result.status == 0) {
    const QImage picture = result.picture.render(natural);
    if (picture.isNull() || !picture.save(args[2], "PNG")) {
      err << "fximage-probe: cannot write " << args[2] << '\n';
      return 1;
    }
  }
  return 0;
}
