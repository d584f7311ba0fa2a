// The sound control and the process's sound player, heard through SDL's disk audio driver:
// what plays is measured in the samples the driver writes to a file.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "SoundFixtures.h"
#include "media/FxSnd.h"
#include "media/sound/SdlFunctions.h"
#include "media/sound/SoundPlayer.h"
#include "platform/Events.h"

using vp::controls::FxSnd;
using vp::controls::SoundPlayer;
using vp::test::DiskAudio;

namespace {

class SoundControl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    // Before SDL starts: every test of this process hears the same device.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(folder_->filePath("out.raw")));
    ASSERT_TRUE(SoundPlayer::Instance().Open()) << SoundPlayer::Instance().LastError().toStdString();
  }
  static void TearDownTestSuite() {
    SoundPlayer::Instance().Close();
    delete folder_;
  }
  void TearDown() override { SoundPlayer::Instance().StopAll(); }

  static QString Fixture(const QString& name, const QByteArray& content) {
    QFile file(folder_->filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }
  static QString Tone(double frequency, double seconds = 0.5) {
    return Fixture(QString("tone%1-%2.wav").arg(frequency).arg(seconds), vp::test::SineWav(frequency, seconds, 0.5));
  }
  static QString Organ(double seconds) {
    return Fixture(QString("organ%1.mid").arg(seconds), vp::test::SingleNoteMidi(19, 60, seconds));
  }

  // Samples of the `seconds` that follow a change made when the file held `mark` bytes.
  static std::vector<float> After(qint64 mark, double seconds) {
    const qint64 from = mark + DiskAudio::kLatencyBytes;
    const qint64 to = from + DiskAudio::Bytes(seconds);
    EXPECT_TRUE(audio().WaitForSize(to));
    return audio().Samples(from, to);
  }
  static double PeakAfter(qint64 mark, double seconds) {
    double peak = 0;
    for (const float s : After(mark, seconds)) peak = std::max(peak, double(std::abs(s)));
    return peak;
  }
  static DiskAudio audio() { return DiskAudio(folder_->filePath("out.raw")); }

  // Plays as every editor does: stop, device kind by extension, switch 20, loop, file name.
  static void PlayLikeTheEditors(FxSnd& snd, const QString& path, bool loop) {
    snd.setFileName("");
    snd.Command(FxSnd::StopCommand);
    snd.setDeviceKind(path.right(3).toUpper() == "WAV" ? FxSnd::WaveAudio : FxSnd::Midi);
    snd.setSwitch20(true);
    snd.setLoop(loop);
    snd.setFileName(path);
  }

  static QTemporaryDir* folder_;
};

QTemporaryDir* SoundControl::folder_ = nullptr;

TEST_F(SoundControl, WaveAndMidiFilesSoundUntilStopped) {
  const struct {
    const char* what;
    QString path;
    int stopCode;
  } cases[] = {{"wave", Tone(440), FxSnd::StopCommand}, {"midi", Organ(4), FxSnd::StopAllCommand}};
  for (const auto& c : cases) {
    FxSnd snd;
    PlayLikeTheEditors(snd, c.path, /*loop=*/true);
    const qint64 start = audio().Size();  // the file is loaded when the call returns
    EXPECT_TRUE(snd.isPlaying()) << c.what;
    EXPECT_GT(PeakAfter(start, 0.4), 0.05) << c.what;

    snd.setFileName("");
    snd.Command(c.stopCode);
    const qint64 stopped = audio().Size();
    EXPECT_FALSE(snd.isPlaying()) << c.what;
    EXPECT_EQ(PeakAfter(stopped, 0.3), 0.0) << c.what;
  }
}

TEST_F(SoundControl, SecondPlaybackReplacesTheFirst) {
  FxSnd snd;
  PlayLikeTheEditors(snd, Tone(440), true);
  PlayLikeTheEditors(snd, Tone(660), true);
  const std::vector<float> heard = After(audio().Size(), 0.5);
  EXPECT_GT(vp::test::ToneLevel(heard, 660), 0.3);
  EXPECT_LT(vp::test::ToneLevel(heard, 440), 0.01);

  FxSnd other;  // another window's control replaces it as well
  PlayLikeTheEditors(other, Organ(3), false);
  const std::vector<float> later = After(audio().Size(), 0.5);
  EXPECT_LT(vp::test::ToneLevel(later, 660), 0.01);
}

TEST_F(SoundControl, LoopSwitchRepeatsTheSound) {
  // The synthesizer lets a MIDI piece played once ring on for a while: only its loop is looked at.
  const struct {
    const char* what;
    QString path;
    std::vector<bool> loops;
    double heard;  // the least peak of a looped sound well after its end
  } sounds[] = {{"wave", Tone(440, 0.3), {false, true}, 0.3}, {"midi", Organ(0.3), {true}, 0.05}};
  for (const auto& sound : sounds) {
    for (const bool loop : sound.loops) {
      SCOPED_TRACE(testing::Message() << sound.what << (loop ? " looped" : " once"));
      FxSnd snd;
      const qint64 start = audio().Size();  // before the call: the sound cannot have ended earlier
      PlayLikeTheEditors(snd, sound.path, loop);
      // Well after the 0.3 s of the file: silent when played once, still sounding when looped.
      const qint64 late = start + DiskAudio::Bytes(1.5);
      const double peak = PeakAfter(late, 0.4);
      if (loop)
        EXPECT_GT(peak, sound.heard);
      else
        EXPECT_EQ(peak, 0.0);
      EXPECT_EQ(snd.isPlaying(), loop);
      snd.Command(FxSnd::StopAllCommand);
    }
  }
}

TEST_F(SoundControl, StoppingNothingAndUnreadableFilesChangeNothing) {
  FxSnd snd;
  snd.Command(FxSnd::StopCommand);  // nothing plays: nothing happens
  snd.Command(FxSnd::StopAllCommand);
  EXPECT_FALSE(snd.isPlaying());

  const QString bad[] = {folder_->filePath("missing.wav"), Fixture("garbage.wav", QByteArray("RIFF\x10\0\0\0WAVEjunkjunk", 20)),
                         Fixture("empty.mid", ""), Fixture("text.mid", "not a midi file at all"), folder_->path()};
  for (const QString& path : bad) {
    PlayLikeTheEditors(snd, path, false);
    EXPECT_FALSE(snd.isPlaying()) << path.toStdString();
  }
  // The control still works afterwards, and unknown commands do not stop it.
  PlayLikeTheEditors(snd, Tone(440), true);
  snd.Command(3);
  EXPECT_TRUE(snd.isPlaying());
  EXPECT_GT(PeakAfter(audio().Size(), 0.3), 0.3);
}

// The files this process has open.
int OpenFiles() { return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()); }

// Whatever fails in the mixer's loaders, the file it was given is closed again: a show that
// comes back to a broken sound slide after slide must not run out of files.
TEST_F(SoundControl, FilesTheMixerCannotLoadAreClosedAgain) {
  SoundPlayer& player = SoundPlayer::Instance();
  const QString bad[] = {Fixture("short.snd", QByteArray("MTRIFF\x86\0\0\0", 10)),
                         Fixture("noise.snd", QByteArray(300, '\x5A')), Fixture("short.mid", QByteArray("MThd\0\0\0\6", 8)),
                         Fixture("text.mid", "not a midi file at all")};
  for (const QString& path : bad) {
    const int before = OpenFiles();
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(player.Play(path, false, false)) << path.toStdString();
    EXPECT_EQ(OpenFiles(), before) << path.toStdString();
  }
}

// A file that the mixer's sample loader would read as a WAV file is checked as one: without its
// RIFF header it is no sound, even when it would play, and its data chunk's length (here 3.5 GB
// in a file of 38 bytes) is never allocated.
TEST_F(SoundControl, WhatLooksLikeAWaveFileIsCheckedAsOne) {
  SoundPlayer& player = SoundPlayer::Instance();
  const QByteArray tone = vp::test::SineWav(440, 0.2, 0.5);
  const QString files[] = {
      Fixture("no-riff.snd", tone.mid(8)),
      Fixture("no-riff-huge.snd", QByteArray::fromHex("57415645666d74201000000001000200225600008858010004001000"
                                                      "646174614000" "00d1f61b")),
      Fixture("riff-not-wave.snd", QByteArray("RIFF\x20\0\0\0AVI LIST\x04\0\0\0abcd", 20) + tone.mid(12)),
  };
  for (const QString& path : files) {
    EXPECT_FALSE(SoundPlayer::IsSoundFile(path)) << path.toStdString();
    EXPECT_FALSE(player.Play(path, false, false)) << path.toStdString();
    EXPECT_FALSE(player.IsPlaying()) << path.toStdString();
  }
}

TEST_F(SoundControl, MixedSoundsPlayTogether) {
  SoundPlayer& player = SoundPlayer::Instance();
  ASSERT_TRUE(player.Play(Tone(440), true, false));
  ASSERT_TRUE(player.Play(Tone(660), true, true));
  const std::vector<float> both = After(audio().Size(), 0.5);
  EXPECT_GT(vp::test::ToneLevel(both, 440), 0.3);
  EXPECT_GT(vp::test::ToneLevel(both, 660), 0.3);

  ASSERT_TRUE(player.Play(Tone(550), true, false));  // not mixed: the others stop
  const std::vector<float> one = After(audio().Size(), 0.5);
  EXPECT_GT(vp::test::ToneLevel(one, 550), 0.3);
  EXPECT_LT(vp::test::ToneLevel(one, 440), 0.01);
  EXPECT_LT(vp::test::ToneLevel(one, 660), 0.01);
}

TEST_F(SoundControl, CompressedWaveFromTheSamplesSounds) {
  const QString real = vp::test::RealDataDir();
  if (real.isEmpty()) GTEST_SKIP() << vp::test::RealDataAbsent();
  const QString adpcm = real + "/wav/wavefile/4bit-imaadpcm-8kHz-noBext-mono.wav";
  if (!QFile::exists(adpcm)) GTEST_SKIP() << "no IMA ADPCM sample at " << adpcm.toStdString();
  FxSnd snd;
  PlayLikeTheEditors(snd, adpcm, false);
  const qint64 start = audio().Size();
  EXPECT_GT(PeakAfter(start, 1.0), 0.05);
}

// The sound library is loaded when sound first opens. Without it, or with a library that lacks
// its functions, sound stays off as it does without an audio device: nothing plays, the reason
// is told, and the program goes on.
TEST(SoundLibrary, MissingLibraryOrFunctionLeavesTheSoundOff) {
  QTemporaryDir folder;
  QFile tone(folder.filePath("tone.wav"));
  ASSERT_TRUE(tone.open(QIODevice::WriteOnly));
  tone.write(vp::test::SineWav(440, 0.5, 0.5));
  tone.close();
  const struct {
    const char* what;
    QByteArray library;
    const char* reason;
  } cases[] = {
      {"no such library", "libvp-absent-mixer.so.0", "libvp-absent-mixer.so.0"},
      {"a library without the functions", "libc.so.6", "undefined symbol: SDL_SetHint"},
  };
  SoundPlayer& player = SoundPlayer::Instance();
  player.Close();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player.UseLibrary(c.library);
    EXPECT_FALSE(player.Open());
    const std::string error = player.LastError().toStdString();
    EXPECT_NE(error.find("no sound library"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;

    FxSnd snd;  // as the dialogs' previews play
    snd.setLoop(true);
    snd.setFileName(tone.fileName());
    EXPECT_FALSE(snd.isPlaying());
    snd.Command(FxSnd::StopAllCommand);
    EXPECT_FALSE(player.Play(tone.fileName(), true, true));
    EXPECT_EQ(player.LastError().toStdString(), error);
    player.Close();
  }
  // A failed load spoils nothing: the system's library opens afterwards.
  qputenv("SDL_AUDIODRIVER", "dummy");
  player.UseLibrary(vp::controls::kMixerLibrary);
  EXPECT_TRUE(player.Open()) << player.LastError().toStdString();
  player.Close();
}

}  // namespace

namespace {

// The process's sound player closes its device from its destructor at exit, after the table
// of the sound library's functions has been made, which is after the player itself: the table
// must still be there then. Freed memory is overwritten at once in the child (no per-thread
// cache, every freed byte spoiled), so that a call through a freed table crashes there.
TEST(SoundPlayerAtExit, ClosesTheDeviceAfterEveryOtherStaticOfTheProcessIsGone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
  qputenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0");
  qputenv("MALLOC_PERTURB_", "165");
  EXPECT_EXIT(
      {
        qputenv("SDL_AUDIODRIVER", "dummy");
        QTemporaryDir folder;
        QFile tone(folder.filePath("tone.wav"));
        if (!tone.open(QIODevice::WriteOnly)) std::_Exit(3);
        tone.write(vp::test::SineWav(440, 0.5, 0.5));
        tone.close();
        if (!SoundPlayer::Instance().Play(tone.fileName(), true, false)) std::_Exit(4);
        std::exit(0);  // the player still plays: its destructor halts and closes
      },
      ::testing::ExitedWithCode(0), "");
  qunsetenv("MALLOC_PERTURB_");
  if (tunables.isNull())
    qunsetenv("GLIBC_TUNABLES");
  else
    qputenv("GLIBC_TUNABLES", tunables);
}

}  // namespace
