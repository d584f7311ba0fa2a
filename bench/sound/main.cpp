// bench-sound: the sound program (Vmsound beside this benchmark), driven over the link as the
// player drives it, on SDL's disk audio driver (its output thrown away): the peak resident
// memory (VmHWM) of the program
//   - playing one 8 MiB WAV file (35 minutes of 8-bit mono at 4,000 samples a second, which
//     the device plays at its own rate and format), and then
//   - six slides of that file mixed ("together", every slide's sound going on).
// Each figure is read after a few seconds of playing. The last line reads:
//   sound peak MB NN one, NN six mixed
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

#include "BenchProcess.h"
#include "platform/Events.h"
#include "platform/LinkServer.h"

namespace {

constexpr char kCommand[] = "sound_command_dde";
constexpr char kFile[] = "sound_filename_dde";

void Put(QByteArray& out, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// 8 MiB of a 440 Hz tone, 8-bit mono PCM at 4,000 samples a second.
QByteArray LongWav() {
  constexpr int kRate = 4000;
  QByteArray data(8 << 20, Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); ++i) data[i] = char(128 + std::lround(90 * std::sin(2 * M_PI * 440 * i / kRate)));
  QByteArray wav("RIFF");
  Put(wav, quint32(36 + data.size()), 4);
  wav += "WAVEfmt ";
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, kRate, 4);
  Put(wav, kRate, 4);
  Put(wav, 1, 2);
  Put(wav, 8, 2);
  wav += "data";
  Put(wav, quint32(data.size()), 4);
  return wav + data;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) vp::platform::SleepInEventLoop(20);
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString wav = dir.filePath("long.wav");
  {
    QFile out(wav);
    const QByteArray bytes = LongWav();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "bench-sound: cannot write %s\n", qPrintable(wav));
      return 1;
    }
  }
  vp::platform::LinkServer server("VmPlexa", "VmPlexa");
  server.AddItem(kCommand);
  server.AddItem(kFile);
  if (!server.Start()) {
    std::fprintf(stderr, "bench-sound: no link: %s\n", qPrintable(server.StartError()));
    return 1;
  }
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SDL_AUDIODRIVER", "disk");
  env.insert("SDL_DISKAUDIOFILE", "/dev/null");
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QCoreApplication::applicationDirPath() + "/Vmsound", server.ClientArguments());
  if (!program.waitForStarted(5000) ||
      !WaitFor([&] { return server.LinkCount(kCommand) == 1 && server.LinkCount(kFile) == 1; }, 20000)) {
    std::fprintf(stderr, "bench-sound: the sound program did not link\n");
    return 1;
  }
  const auto slide = [&] {
    server.SetValue(kCommand, "");
    server.SetValue(kCommand, "CLP0");
    server.SetValue(kFile, "");
    server.SetValue(kFile, wav);
    vp::platform::SleepInEventLoop(1000);  // the player's pause after a slide's sound
  };
  const double before = vp::bench::PeakResidentMb(program.processId());
  server.SetValue(kCommand, "CLI4");
  slide();
  vp::platform::SleepInEventLoop(3000);
  const double one = vp::bench::PeakResidentMb(program.processId());
  std::printf("one 8 MiB WAV, after 4 s of it: peak %.1f MB (%.1f MB before it)\n", one, before);
  server.SetValue(kCommand, "CLI3");  // together
  for (int i = 0; i < 6; ++i) slide();
  vp::platform::SleepInEventLoop(3000);
  const double six = vp::bench::PeakResidentMb(program.processId());
  std::printf("six slides of it mixed, after 9 s of them: peak %.1f MB\n", six);
  const bool running = program.state() == QProcess::Running;
  server.SetValue(kCommand, "END");
  server.Flush(2000);
  if (!program.waitForFinished(10000)) program.kill();
  if (!running || one < 0 || six < 0) {
    std::fprintf(stderr, "bench-sound: the sound program ended while it played\n");
    return 1;
  }
  std::printf("sound peak MB %.0f one, %.0f six mixed\n", one, six);
  return 0;
}
