// The real sound program, driven over the link as the player drives it, heard through SDL's
// disk audio driver.
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "Fifo.h"
#include "Sandbox.h"
#include "SoundFixtures.h"
#include "Waits.h"
#include "platform/Events.h"
#include "platform/LinkProtocol.h"
#include "platform/LinkServer.h"
#include "platform/Paths.h"

using vp::platform::LinkServer;
using vp::test::WaitFor;
using vp::test::DiskAudio;

namespace {

constexpr char kCommand[] = "sound_command_dde";
constexpr char kFile[] = "sound_filename_dde";
constexpr double kDeadline = 20;

// One player run: its link server and the sound program it started.
class PlayerRun {
 public:
  PlayerRun() : audio_(dir_.filePath("out.raw")) {
    server_ = std::make_unique<LinkServer>("VmPlexa", "VmPlexa");
    server_->AddItem(kCommand);
    server_->AddItem(kFile);
    EXPECT_TRUE(server_->Start());
    QObject::connect(&program_, &QProcess::readyReadStandardError, [this] { log_ += program_.readAllStandardError(); });
  }
  ~PlayerRun() {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(5000);
    }
  }

  void StartProgram(const QStringList& linkArguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_AUDIODRIVER", "disk");
    env.insert("SDL_DISKAUDIOFILE", audio_.path());
    program_.setProcessEnvironment(env);
    program_.start(vp::test::BinDir() + "/Vmsound", linkArguments + QStringList{"--verbose"});
    ASSERT_TRUE(program_.waitForStarted(5000));
  }
  void Start() {
    StartProgram(server_->ClientArguments());
    ASSERT_TRUE(WaitFor("the sound program linking both items", kDeadline,
                        [&] { return server_->LinkCount(kCommand) == 1 && server_->LinkCount(kFile) == 1; }))
        << Log().toStdString();
  }

  void Command(const QString& value) { server_->SetValue(kCommand, value); }
  void File(const QString& value) { server_->SetValue(kFile, value); }
  // A file for the next slide, as the player sends it; waits until the program has taken it.
  void Slide(const QString& loop, const QString& path) {
    const qsizetype before = Reports().size();
    Command("");
    Command(loop);
    File("");
    File(path);
    ASSERT_TRUE(WaitFor("the sound program's report of the slide's file", kDeadline,
                        [&] { return Reports().size() > before; })) << path.toStdString();
    ASSERT_TRUE(Reports().last().contains(path) || path == "Sound Off") << Log().toStdString();
  }
  // The program's own report lines (the synthesizer adds warnings of its own).
  QStringList Reports() const {
    return Log().split('\n').filter(QRegularExpression("^Vmsound: "));
  }
  ::testing::AssertionResult WaitForLog(const QString& text) {
    return WaitFor("\"" + text.toStdString() + "\" in the sound program's report", kDeadline,
                   [&] { return Log().contains(text); });
  }
  ::testing::AssertionResult WaitForEnd() {
    return WaitFor("the end of the sound program", kDeadline, [&] { return program_.state() == QProcess::NotRunning; });
  }

  QString Log() const { return QString::fromLocal8Bit(log_); }
  // The most resident memory the program has had so far, in MB.
  double PeakMb() const {
    QFile status(QString("/proc/%1/status").arg(program_.processId()));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
  }
  // Whether the program has a library of that name in its memory.
  bool HasLoaded(const QByteArray& library) const {
    QFile maps(QString("/proc/%1/maps").arg(program_.processId()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
  }
  QProcess& program() { return program_; }
  const DiskAudio& audio() const { return audio_; }
  std::unique_ptr<LinkServer>& server() { return server_; }

  double PeakAfter(qint64 mark, double seconds) const {
    const qint64 from = mark + DiskAudio::kLatencyBytes, to = from + DiskAudio::Bytes(seconds);
    EXPECT_TRUE(audio_.WaitForSize(to));
    return audio_.Peak(from, to);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Write(const QString& name, const QByteArray& content) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

 private:
  QTemporaryDir dir_;
  DiskAudio audio_;
  std::unique_ptr<LinkServer> server_;
  QProcess program_;
  QByteArray log_;
};

}  // namespace

TEST(Vmsound, PlaysWhatThePlayerSendsAndEndsOnEnd) {
  PlayerRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  const QString wav = run.Write("tone.wav", vp::test::SineWav(440, 0.5, 0.5));
  const QString mid = run.Write("organ.mid", vp::test::SingleNoteMidi(19, 60, 6));
  // The sound libraries come only with the first sound.
  EXPECT_FALSE(run.HasLoaded("libSDL2"));

  run.Command("CLI4");
  ASSERT_NO_FATAL_FAILURE(run.Slide("CLP1", wav));  // returns once the program reports the sound playing
  EXPECT_GT(run.PeakAfter(run.audio().Size(), 0.4), 0.3);
  EXPECT_TRUE(run.HasLoaded("libSDL2_mixer"));

  ASSERT_NO_FATAL_FAILURE(run.Slide("CLP0", "Sound Off"));
  EXPECT_TRUE(run.WaitForLog("stopped"));
  EXPECT_EQ(run.PeakAfter(run.audio().Size(), 0.3), 0.0);

  ASSERT_NO_FATAL_FAILURE(run.Slide("CLP0", mid));
  EXPECT_GT(run.PeakAfter(run.audio().Size(), 0.5), 0.05);

  run.Command("END");
  ASSERT_TRUE(run.server()->Flush(2000));
  const qint64 ended = run.audio().Size();
  ASSERT_TRUE(run.WaitForEnd()) << run.Log().toStdString();
  EXPECT_EQ(run.program().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.program().exitCode(), 0);
  // What the driver wrote after the end command was silence.
  EXPECT_EQ(run.audio().Peak(ended + DiskAudio::kLatencyBytes, run.audio().Size()), 0.0);
}

TEST(Vmsound, EndsWhenThePlayerGoesAway) {
  PlayerRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.Command("CLI1");
  run.server().reset();  // the player crashed or was killed: its end of the link closes
  ASSERT_TRUE(run.WaitForEnd()) << run.Log().toStdString();
  EXPECT_EQ(run.program().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.program().exitCode(), 0);
}

TEST(Vmsound, EndsWhenNoLinkCanBeMade) {
  PlayerRun run;
  run.StartProgram({"--link", "nobody.listens.here"});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.program().exitCode(), 1);

  PlayerRun bad;
  bad.StartProgram({"--link", "../outside"});  // link names never leave the runtime folder
  ASSERT_TRUE(bad.WaitForEnd());
  EXPECT_EQ(bad.program().exitCode(), 2);
}

TEST(Vmsound, SurvivesEveryThirdPartySample) {
  const QString real = vp::test::RealDataDir();
  if (real.isEmpty()) GTEST_SKIP() << vp::test::RealDataAbsent();
  QStringList samples;
  for (const char* folder : {"/wav", "/midi"}) {
    QDirIterator it(real + folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (!path.endsWith(".md") && !path.endsWith(".txt")) samples << path;
    }
  }
  samples.sort();
  ASSERT_FALSE(samples.isEmpty());

  PlayerRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.Command("CLI3");  // together: every sound stays on while the next one starts
  for (const QString& path : samples) {
    // A sample the program does not answer ends the test, not just this one sample's look.
    ASSERT_NO_FATAL_FAILURE(run.Slide("CLP0", path));
    ASSERT_EQ(run.program().state(), QProcess::Running) << path.toStdString() << "\n" << run.Log().toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(run.Slide("CLP1", samples.first()));
  run.Command("end_program");
  ASSERT_TRUE(run.server()->Flush(2000));
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.program().exitStatus(), QProcess::NormalExit) << run.Log().toStdString();
  EXPECT_EQ(run.program().exitCode(), 0);
}

TEST(Vmsound, PlayerGoesOnWhenTheSoundProgramIsKilled) {
  PlayerRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.program().kill();
  ASSERT_TRUE(run.program().waitForFinished(10000));  // without events: the server has not noticed
  // Writing to the dead link must neither fail nor stop the player.
  for (int i = 0; i < 200; ++i) run.File(QString("/slide%1.wav").arg(i));
  run.server()->Flush(2000);
  ASSERT_TRUE(WaitFor("the player noticing the link is gone", kDeadline, [&] { return run.server()->ClientCount() == 0; }));
  EXPECT_TRUE(run.server()->SetValue(kCommand, "END"));
}

// Sounds the mixer library cannot play safely (it crashed on a rate of 4 Hz and on a file
// without channels), a FIFO named like a sound and a file that claims more than it holds are
// refused with a report, and the program goes on to play the next sound.
TEST(Vmsound, RefusesWhatItCannotPlaySafelyAndPlaysTheNext) {
  PlayerRun run;
  run.Start();
  const auto pcm = [](int channels, quint32 rate, int bits) {
    vp::test::WavLayout l;
    l.channels = channels;
    l.rate = rate;
    l.bits = bits;
    l.blockAlign = channels * bits / 8;
    return l;
  };
  vp::test::WavLayout noChannels = pcm(0, 22050, 16);
  noChannels.blockAlign = 2;
  vp::test::WavLayout claimsMore = pcm(1, 22050, 16);
  claimsMore.claimedDataBytes = 0x7FFFFFF0;
  const QByteArray bytes = QByteArray(1 << 20, '\x40');
  vp::test::Fifo fifo(run.Path("fifo.wav"), /*rescueByWriting=*/true);
  ASSERT_TRUE(fifo.made());
  const QString refused[] = {
      run.Write("4hz.wav", vp::test::WavFile(pcm(1, 4, 8), bytes)),
      run.Write("no-channels.wav", vp::test::WavFile(noChannels, bytes)),
      run.Write("nine-channels.wav", vp::test::WavFile(pcm(9, 22050, 16), bytes.left(18 * 100))),
      fifo.path(),
  };
  run.Command("CLI4");
  for (const QString& path : refused) {
    run.Slide("CLP0", path);
    ASSERT_EQ(run.program().state(), QProcess::Running) << path.toStdString() << "\n" << run.Log().toStdString();
    EXPECT_TRUE(run.Reports().last().contains("cannot play")) << run.Reports().last().toStdString();
  }
  EXPECT_FALSE(fifo.Rescued()) << "the program waited for a writer to the FIFO";
  // What a file holds of a sound plays, whatever its header claims beyond that.
  run.Slide("CLP0", run.Write("claims-more.wav", vp::test::WavFile(claimsMore, vp::test::SineWav(440, 2, 0.5).mid(44))));
  EXPECT_GT(run.PeakAfter(run.audio().Size(), 0.4), 0.3);
  run.Slide("CLP1", run.Write("tone.wav", vp::test::SineWav(660, 0.5, 0.5)));
  EXPECT_GT(run.PeakAfter(run.audio().Size(), 0.4), 0.3);
}

// A long WAV is read as it plays, never decoded whole: one 8 MiB file at a low rate (it was
// over 1 GB decoded and resampled) and six of them mixed keep the program small.
TEST(Vmsound, LongSoundsPlayInBoundedMemory) {
  PlayerRun run;
  run.Start();
  // 35 minutes of a tone at 4000 samples a second, 8 bits.
  QByteArray data(8 << 20, Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); ++i) data[i] = char(128 + std::lround(90 * std::sin(2 * M_PI * 440 * i / 4000.0)));
  vp::test::WavLayout layout;
  layout.rate = 4000;
  layout.bits = 8;
  layout.blockAlign = 1;
  const QString wav = run.Write("long.wav", vp::test::WavFile(layout, data));
  data.clear();

  run.Command("CLI4");
  run.Slide("CLP0", wav);
  const std::vector<float> heard = [&] {
    const qint64 from = run.audio().Size() + DiskAudio::kLatencyBytes, to = from + DiskAudio::Bytes(1);
    EXPECT_TRUE(run.audio().WaitForSize(to));
    return run.audio().Samples(from, to);
  }();
  EXPECT_GT(vp::test::ToneLevel(heard, 440), 0.3);
  EXPECT_LT(run.PeakMb(), 200) << "one long sound";
  RecordProperty("PeakMbOne", std::to_string(run.PeakMb()));

  run.Command("CLI3");  // together: every slide's sound goes on
  for (int i = 0; i < 6; ++i) run.Slide("CLP0", wav);
  EXPECT_TRUE(run.audio().WaitForSize(run.audio().Size() + DiskAudio::Bytes(1)));
  EXPECT_LT(run.PeakMb(), 200) << "six long sounds mixed";
  RecordProperty("PeakMbSix", std::to_string(run.PeakMb()));
}

// With no runtime folder named and the shared one taken (here by a file of that name), the
// player makes a folder of its own, which the sound program could never find by itself: it is
// told where the link is.
TEST(Vmsound, LinksInTheRuntimeFolderThePlayerMadeForItself) {
  QTemporaryDir temp;
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTemp = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  QFile taken(temp.filePath(QString("vuemont-plexa-%1").arg(::getuid())));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  {
    PlayerRun run;  // its server is in a folder of this process's own making
    EXPECT_TRUE(vp::platform::RuntimeFolder().startsWith(temp.path() + "/vuemont-plexa-"));
    EXPECT_NE(vp::platform::RuntimeFolder(), taken.fileName() + "/");
    run.Start();  // the program links there
    run.Command("END");
    ASSERT_TRUE(run.server()->Flush(2000));
    EXPECT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.program().exitCode(), 0);
  }
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
  if (oldTemp.isEmpty())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTemp);
}

// MIDI files that last no time: an empty song, and notes after a meta event in running status
// (which a synthesizer rejects, leaving nothing to play). Looping them once made the mixer's
// audio thread restart them forever, so that no later sound played and the end command never
// returned. Each plays once; the next slide's sound is heard and the program ends on END.
TEST(Vmsound, ALoopedMidiThatLastsNoTimePlaysOnceAndTheProgramGoesOn) {
  const auto midi = [](const QByteArray& trackHex) {
    const QByteArray track = QByteArray::fromHex(trackHex);
    QByteArray file = QByteArray::fromHex("4d546864" "00000006" "0000" "0001" "0060" "4d54726b");
    for (int shift = 24; shift >= 0; shift -= 8) file += char((track.size() >> shift) & 0xFF);
    return file + track;
  };
  const struct {
    const char* name;
    QByteArray content;
  } pieces[] = {
      {"empty-song.mid", midi("00ff2f00")},
      {"running-status-after-meta.mid", midi("00ff510307a120" "003c40" "83603c00" "00ff2f00")},
      {"only-meta-events.mid", midi("00ff030474756e65" "00ff510307a120" "00ff2f00")},
  };
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.name);
    PlayerRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    run.Command("CLI4");
    ASSERT_NO_FATAL_FAILURE(run.Slide("CLP1", run.Write(piece.name, piece.content)));
    ASSERT_NO_FATAL_FAILURE(run.Slide("CLP0", run.Write("tone.wav", vp::test::SineWav(440, 1, 0.5))));
    EXPECT_GT(run.PeakAfter(run.audio().Size(), 0.4), 0.3) << run.Log().toStdString();
    run.Command("END");
    ASSERT_TRUE(run.server()->Flush(2000));
    ASSERT_TRUE(run.WaitForEnd()) << run.Log().toStdString();
    EXPECT_EQ(run.program().exitCode(), 0);
  }
}

// A server that takes the connection (the system's queue does) and never greets is no player:
// the program gives up on it and ends, saying why, as when nothing listens.
TEST(Vmsound, EndsWithItsReasonWhenAServerTakesTheLinkAndNeverGreets) {
  PlayerRun run;  // its server makes the runtime folder; the program is sent elsewhere
  const QByteArray path = QFile::encodeName(vp::platform::link::SocketPath("mute.server"));
  ::unlink(path.constData());
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
  ASSERT_EQ(::listen(listener, 8), 0);

  run.StartProgram({"--link", "mute.server", "--runtime-folder", vp::platform::RuntimeFolder()});
  EXPECT_TRUE(run.WaitForEnd()) << run.Log().toStdString();
  EXPECT_EQ(run.program().exitCode(), 1);
  EXPECT_TRUE(run.Log().contains("Vmsound: no link to the player: the server did not greet")) << run.Log().toStdString();
  ::close(listener);
  ::unlink(path.constData());
}
