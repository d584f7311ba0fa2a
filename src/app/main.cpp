#include <QApplication>
#include <cstdio>

#include "Windows.h"
#include "core/AppState.h"
#include "core/Entry.h"
#include "platform/FontSetup.h"
#include "platform/Memory.h"
#include "platform/ScreenMetrics.h"

int main(int argc, char** argv) {
  vp::platform::ReadFontConfigurationAhead();
  vp::platform::ReturnLargeBlocksToTheSystem();
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VmPlexa"));
  app.setQuitOnLastWindowClosed(false);
  if (!vp::platform::DisplayCanBeDrawnOn()) {
    std::fprintf(stderr, "%s\n", qPrintable(vp::platform::UndrawableDisplayMessage(QStringLiteral("VmPlexa"))));
    return 1;
  }
  QStringList args = app.arguments().mid(1);
  vp::app::ProgramWindows windows;
  vp::core::RunStartup(args.join(' '), windows);
  vp::core::ExitProcess(0);
}
