#include "EmbeddedShow.h"

#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

#include "HostWindowWatch.h"
#include "SaverMain.h"
#include "platform/TerminationSignals.h"
#include "platform/Process.h"

namespace vp::saver {

EmbeddedShow::EmbeddedShow(platform::x11::WindowId host, QObject* parent) : QObject(parent), host_(host) {}

EmbeddedShow::~EmbeddedShow() {
  if (player_.state() != QProcess::NotRunning) {
    player_.kill();
    player_.waitForFinished(kGraceMs);
  }
}

QStringList EmbeddedShow::PlayerArguments(platform::x11::WindowId host) {
  return {"/S", "/t", QString("--embed-into=%1").arg(host)};
}

int EmbeddedShow::Run() {
  if (!platform::x11::WindowExists(host_)) return 0;  // the host has gone already
  // Signals first: a SIGTERM that arrives while the player starts must still reach it.
  connect(&platform::TerminationSignals::Instance(), &platform::TerminationSignals::Requested, this, &EmbeddedShow::EndPlayer);
  watch_ = new HostWindowWatch(host_, this);
  connect(watch_, &HostWindowWatch::Gone, this, &EmbeddedShow::EndPlayer);

  player_.setProgram(platform::ExecutableFolder() + kMainProgram);
  player_.setArguments(PlayerArguments(host_));
  player_.setProcessChannelMode(QProcess::ForwardedChannels);
  // Should we be killed outright, the player must not play on in a window nobody shows.
  player_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  QEventLoop loop;
  connect(&player_, &QProcess::finished, &loop, &QEventLoop::quit);
  player_.start();
  if (!player_.waitForStarted()) {
    std::fprintf(stderr, "vuemont-plexa: cannot start %s\n", qPrintable(player_.program()));
    return 1;
  }
  loop.exec();
  if (ending_) return 0;  // we ended it
  return player_.exitStatus() == QProcess::NormalExit ? player_.exitCode() : 1;
}

void EmbeddedShow::EndPlayer() {
  if (ending_) return;
  ending_ = true;
  if (player_.state() == QProcess::NotRunning) return;
  player_.terminate();  // SIGTERM
  QTimer::singleShot(kGraceMs, &player_, [this] {
    if (player_.state() != QProcess::NotRunning) player_.kill();
  });
}

}  // namespace vp::saver
