#include <QApplication>

#include "Windows.h"
#include "core/AppState.h"
#include "core/Entry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VmPlexa"));
  app.setQuitOnLastWindowClosed(false);
  QStringList args = app.arguments().mid(1);
  vp::app::ProgramWindows windows;
  vp::core::RunStartup(args.join(' '), windows);
  vp::core::ExitProcess(0);
}
