// fximage-probe [--fit WxH] FILE [OUT.png]: loads FILE as the image control does and prints
// "STATUS WIDTH HEIGHT" (load status, natural size in pixels); with OUT.png also writes the
// picture at its natural size. With --fit it decodes as the player's preload does for a screen
// of that size. Exits 0 whenever it could run, whatever the status.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <algorithm>

#include "media/image/PictureDecoder.h"
#include "platform/ScreenMetrics.h"

int main(int argc, char** argv) {
  // Metafile text needs fonts, and so a GUI application; no display is needed for that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Loads FILE as the image control does and prints STATUS WIDTH HEIGHT (the load "
                                   "status and the natural size in pixels); with OUT.png also writes the picture.");
  parser.addHelpOption();
  const QCommandLineOption fit("fit", "decode as the preload does for a screen of WxH pixels", "WxH");
  parser.addOption(fit);
  parser.addPositionalArgument("FILE", "the picture to load");
  parser.addPositionalArgument("OUT.png", "where to write the loaded picture", "[OUT.png]");
  parser.process(app);
  const QStringList args = QStringList{app.arguments().value(0)} + parser.positionalArguments();
  if (args.size() < 2 || args.size() > 3) parser.showHelp(2);
  QTextStream out(stdout), err(stderr);
  vp::controls::image::DecodeRequest request;  // no fit size: the picture at its natural size
  if (parser.isSet(fit)) {
    const QStringList sides = parser.value(fit).split('x');
    if (sides.size() == 2) request.fitSize = QSize(sides[0].toInt(), sides[1].toInt());
    if (request.fitSize.isEmpty()) parser.showHelp(2);  // a fit size that is no size
  }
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
