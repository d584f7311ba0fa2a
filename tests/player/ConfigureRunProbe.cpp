// configure-run-probe: a configure run of the main program whose title screen is a stand-in, for
// the tests of how such a run ends on a termination signal after shows have run inside it.
//   configure-run-probe RUNS [--then-play]
// Opens the stand-in title window, plays the current show RUNS times in a row inside the process
// (each run ends by itself after one pass) and reports "ran N" after each, then "idle"; with
// --then-play it starts one more run that plays until something ends it. On standard output:
//   "settings saved, player gone|running"   the stand-in's before-exit step, which then switches
//                                           the saver off and hides the cursor
//   "exit CODE, saver on|off, cursor COUNT"  the end of the process
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "core/Termination.h"
#include "platform/Cursor.h"
#include "platform/ScreenSaverSwitch.h"
#include "player/RunPlayer.h"

namespace {

void Report(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);  // the process ends at once, without flushing
}

class StandInWindows : public vp::core::StartupWindows {
 public:
  StandInWindows(int runs, bool thenPlay) : runs_(runs), thenPlay_(thenPlay) {}

  void ShowSplash() override {}
  void ShowTitle() override {
    title_.setWindowTitle(QStringLiteral("Vuemont Plexa"));
    title_.resize(400, 300);
    title_.show();
    vp::core::AddBeforeExitStep([] {
      vp::core::SaveSettings();
      Report(QString("settings saved, player %1").arg(vp::player::RunFlags().PlayerRunning ? "running" : "gone"));
      // The saver off and the cursor hidden, so that the closing steps' work shows at the end.
      vp::platform::SetSaverActive(false);
      vp::platform::HideMouseCursor();
    });
    QTimer::singleShot(0, &title_, [this] { Play(); });
  }
  void ShowPlayer() override {}
  bool AnyWindowLoaded() override { return title_.isVisible(); }

 private:
  void Play() {
    vp::player::PlayerLaunch onePass;
    onePass.PassLimit = 1;
    for (int i = 1; i <= runs_; ++i) {
      vp::player::RunPlayerAndWait(0, onePass);
      Report(QString("ran %1").arg(i));
    }
    Report(QStringLiteral("idle"));
    if (thenPlay_) vp::player::RunPlayerAndWait(0);
  }

  QWidget title_;
  int runs_;
  bool thenPlay_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VmPlexa"));
  app.setQuitOnLastWindowClosed(false);
  const QStringList args = app.arguments();
  StandInWindows windows(args.value(1).toInt(), args.contains(QStringLiteral("--then-play")));
  vp::core::SetProcessExitHook([](int code) {
    Report(QString("exit %1, saver %2, cursor %3")
               .arg(code)
               .arg(vp::platform::SaverActive() ? "on" : "off")
               .arg(vp::platform::CursorDisplayCount()));
  });
  vp::core::RunStartup(QStringLiteral("/C"), windows);
  Report(QStringLiteral("title closed"));
  vp::core::ExitProcess(0);
}
