// Renders every window of the main program, in a typical state, to OUT_DIR/<form name>.png on
// the offscreen platform, so that all windows can be looked at without clicking through them.
//   window-sheet OUT_DIR [NAME...]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "WindowCatalogue.h"

namespace {

constexpr char kUsage[] =
    "usage: window-sheet OUT_DIR [NAME...]\n"
    "Renders each window of the main program (or only those NAMEd) to OUT_DIR/NAME.png.\n";

}  // namespace

int main(int argc, char** argv) {
  const QStringList args = [&] {
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    return a;
  }();
  if (args.isEmpty() || args.contains("--help") || args.contains("-h")) {
    std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
    return args.isEmpty() ? 2 : 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());  // the user's own settings and shows stay untouched
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) qunsetenv(v);
  QApplication app(argc, argv);
  const QString out = args.front();
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "window-sheet: cannot create %s\n", qPrintable(out));
    return 1;
  }
  const vp::sheet::SheetScene scene = vp::sheet::PrepareScene(home.path());
  const QStringList only = args.mid(1);
  int failures = 0;
  for (const auto& entry : vp::sheet::WindowCatalogue()) {
    if (!only.isEmpty() && !only.contains(entry.Name)) continue;
    QWidget* window = entry.Make(scene);
    const QImage picture = vp::sheet::RenderWindow(window);
    const QString path = QDir(out).filePath(entry.Name + ".png");
    if (picture.isNull() || !picture.save(path)) {
      std::fprintf(stderr, "window-sheet: cannot write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
    delete window;
  }
  return failures ? 1 : 0;
}
