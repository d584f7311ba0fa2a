// Vmsound: the sound program the player starts and drives through its two link items.
//   Vmsound [--link NAME [--runtime-folder FOLDER]] [--verbose]
// NAME is the player's link server in the runtime folder, FOLDER that folder (the player passes
// its own); --verbose reports every sound on standard error.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "SoundSession.h"
#include "media/sound/SoundPlayer.h"
#include "platform/LinkProtocol.h"
#include "platform/Paths.h"
#include "platform/StandardOptions.h"
#include "platform/Watchdog.h"

namespace {

constexpr char kUsage[] =
    "usage: Vmsound [--link NAME [--runtime-folder FOLDER]] [--verbose]\n"
    "       Vmsound --help | --version\n"
    "The sound program that the VmPlexa player starts and drives through its link NAME in the\n"
    "runtime folder FOLDER; --verbose reports every sound on standard error.\n";

class PlayerOutput : public vp::sound::SoundOutput {
 public:
  explicit PlayerOutput(bool verbose) : verbose_(verbose) {}

  bool Play(const QString& path, bool loop, bool mix) override {
    auto& player = vp::controls::SoundPlayer::Instance();
    const bool ok = player.Play(path, loop, mix);
    if (ok)
      Report(QString("playing%1%2: %3").arg(loop ? " looping" : "", mix ? " mixed" : "", path));
    else
      Report(QString("cannot play %1: %2").arg(path, player.LastError()));
    return ok;
  }

  void StopAll() override {
    vp::controls::SoundPlayer::Instance().StopAll();
    Report("stopped");
  }

 private:
  void Report(const QString& line) {
    if (!verbose_) return;
    std::fprintf(stderr, "Vmsound: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
  }
  bool verbose_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = vp::platform::AnswerStandardOption(argc, argv, "Vmsound", kUsage)) return *status;
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool verbose = args.removeAll("--verbose") > 0;
  QString server = vp::platform::link::DefaultServerName(vp::sound::SoundSession::kApplication,
                                                        vp::sound::SoundSession::kTopic);
  if ((args.size() == 2 || (args.size() == 4 && args[2] == "--runtime-folder")) && args[0] == "--link") {
    server = args[1];
    // The link is still made only where the folder is this user's alone.
    if (args.size() == 4) vp::platform::UseRuntimeFolder(args[3]);
  } else if (!args.isEmpty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!vp::platform::link::IsValidName(server)) {
    std::fprintf(stderr, "Vmsound: not a link name: %s\n", server.toLocal8Bit().constData());
    return 2;
  }

  PlayerOutput output(verbose);
  vp::sound::SoundSession session(server, output);
  // Stopping the sounds and closing the device wait on the sound library; whatever it does,
  // the program is gone a second after it was told to end.
  QObject::connect(&session, &vp::sound::SoundSession::ending, &app, [](int result) {
    vp::platform::EndProcessWithin(std::chrono::seconds(1), result);
  });
  QObject::connect(&session, &vp::sound::SoundSession::finished, &app, [](int result) {
    QCoreApplication::exit(result);
  });
  session.Start();
  const int result = app.exec();
  if (!session.FailureReason().isEmpty())
    std::fprintf(stderr, "Vmsound: no link to the player: %s\n", session.FailureReason().toLocal8Bit().constData());
  vp::controls::SoundPlayer::Instance().Close();
  return result;
}
