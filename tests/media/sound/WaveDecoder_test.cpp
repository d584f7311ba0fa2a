// WAV headers read and checked before any decoding, and the codings decoded a piece at a time
// exactly as SDL's own loader decodes the whole file.
#include <QBuffer>
#include <QTemporaryFile>
#include <SDL.h>
#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "media/sound/WaveDecoder.h"
#include "media/sound/WaveFormat.h"
#include "media/sound/WaveStream.h"

using vp::controls::ReadWaveFormat;
using vp::controls::WaveDecoder;
using vp::controls::WaveFormat;
using vp::test::WavFile;
using vp::test::WavLayout;

namespace {

QString Check(const QByteArray& wav, WaveFormat& format) {
  QBuffer buffer;
  buffer.setData(wav);
  buffer.open(QIODevice::ReadOnly);
  return ReadWaveFormat(buffer, format);
}

QByteArray Extra(std::initializer_list<int> words) {
  QByteArray out;
  for (const int w : words) out.append(char(w & 0xFF)).append(char((w >> 8) & 0xFF));
  return out;
}

// The format chunk's extension of an MS ADPCM file: frames a block, and the seven predictors.
QByteArray MsExtra(int framesPerBlock) {
  return Extra({framesPerBlock, 7, 256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232});
}

QByteArray RandomData(int bytes, quint32 seed) {
  QByteArray out(bytes, Qt::Uninitialized);
  for (char& c : out) {
    seed = seed * 1103515245u + 12345u;
    c = char(seed >> 16);
  }
  return out;
}

struct Coded {
  const char* name;
  WavLayout layout;
  QByteArray data;
};

std::vector<Coded> Codings() {
  const auto layout = [](int tag, int channels, int bits, int blockAlign, QByteArray extra = {}) {
    WavLayout l;
    l.tag = tag;
    l.channels = channels;
    l.rate = 22050;
    l.bits = bits;
    l.blockAlign = blockAlign;
    l.extra = std::move(extra);
    return l;
  };
  // Floating-point samples within -1..1: random bytes would be any number at all.
  QByteArray floats;
  for (int i = 0; i < 2000; ++i) {
    const float v = float(std::sin(i * 0.01));
    floats.append(reinterpret_cast<const char*>(&v), 4);
  }
  return {
      {"pcm 8 bits mono", layout(1, 1, 8, 1), RandomData(3001, 1)},
      {"pcm 16 bits stereo", layout(1, 2, 16, 4), RandomData(4000, 2)},
      {"pcm 24 bits mono", layout(1, 1, 24, 3), RandomData(3000, 3)},
      {"pcm 32 bits stereo", layout(1, 2, 32, 8), RandomData(4000, 4)},
      {"float 32 bits stereo", layout(3, 2, 32, 8), floats},
      {"a-law mono", layout(6, 1, 8, 1), RandomData(3000, 5)},
      {"mu-law stereo", layout(7, 2, 8, 2), RandomData(3000, 6)},
      {"ima adpcm mono", layout(0x11, 1, 4, 256, Extra({505})), vp::test::RandomImaBlocks(1, 256, 9, 7)},
      {"ima adpcm stereo", layout(0x11, 2, 4, 512, Extra({505})), vp::test::RandomImaBlocks(2, 512, 7, 8)},
      {"ms adpcm mono", layout(2, 1, 4, 256, MsExtra(500)), vp::test::RandomMsBlocks(1, 256, 9, 9)},
      {"ms adpcm stereo", layout(2, 2, 4, 512, MsExtra(500)), vp::test::RandomMsBlocks(2, 512, 7, 10)},
  };
}

}  // namespace

TEST(WaveDecoder, DecodesEveryCodingAsSdlsLoaderDoes) {
  for (const Coded& c : Codings()) {
    SCOPED_TRACE(c.name);
    const QByteArray wav = WavFile(c.layout, c.data);
    WaveFormat format;
    ASSERT_EQ(Check(wav, format), QString());

    SDL_AudioSpec loaded;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), int(wav.size())), 1, &loaded, &samples, &length),
              nullptr)
        << SDL_GetError();
    const QByteArray reference(reinterpret_cast<const char*>(samples), qsizetype(length));
    SDL_FreeWAV(samples);

    // Decoded a few units at a time, as the stream does.
    const WaveDecoder decoder(format);
    QByteArray ours;
    const auto* raw = reinterpret_cast<const uint8_t*>(wav.constData() + format.dataOffset);
    const int units = int(format.dataBytes / decoder.UnitBytes());
    for (int at = 0; at < units; at += 3) decoder.Decode(raw + qsizetype(at) * decoder.UnitBytes(), std::min(3, units - at), ours);
    EXPECT_EQ(ours.size(), reference.size());
    EXPECT_TRUE(ours == reference) << "the samples differ";
    EXPECT_EQ(format.Frames() * format.channels * SDL_AUDIO_BITSIZE(loaded.format) / 8, reference.size());
  }
}

// What the mixer library cannot play safely (a rate of 4 Hz overran its buffers; no channels
// divided by zero) is refused from the header, with the reason.
TEST(WaveFormat, RefusesWhatCannotBePlayedSafely) {
  const QByteArray tone = vp::test::SineWav(440, 0.1, 0.5);
  const auto pcm = [](int channels, quint32 rate, int bits, int blockAlign) {
    WavLayout l;
    l.channels = channels;
    l.rate = rate;
    l.bits = bits;
    l.blockAlign = blockAlign;
    return l;
  };
  WavLayout extensibleUnknown = pcm(2, 44100, 16, 4);
  extensibleUnknown.tag = 0xFFFE;
  extensibleUnknown.extra = Extra({16, 3, 0}) + QByteArray::fromHex("5500000000001000800000aa00389b71");  // MP3 inside
  WavLayout imaOdd = pcm(1, 8000, 4, 250);
  imaOdd.tag = 0x11;
  WavLayout msThree = pcm(3, 8000, 4, 512);
  msThree.tag = 2;
  WavLayout huge = pcm(1, 44100, 16, 2);
  huge.claimedDataBytes = 0xFFFFFFF0;
  const QByteArray samples = RandomData(1000, 11);
  const struct {
    const char* name;
    QByteArray wav;
    const char* why;
  } cases[] = {
      {"4 Hz", WavFile(pcm(1, 4, 8, 1), samples), "rate"},
      {"no channels", WavFile(pcm(0, 44100, 16, 0), samples), "channels"},
      {"nine channels", WavFile(pcm(9, 44100, 16, 18), samples), "channels"},
      {"no rate", WavFile(pcm(1, 0, 16, 2), samples), "rate"},
      {"4 GHz", WavFile(pcm(1, 4000000000u, 16, 2), samples), "rate"},
      {"frames that do not fit the samples", WavFile(pcm(2, 44100, 16, 3), samples), "frames"},
      {"samples wider than their frames", WavFile(pcm(1, 44100, 24, 2), samples), "frames"},
      {"an unknown coding", WavFile(extensibleUnknown, samples), "coding"},
      {"an IMA block that does not add up", WavFile(imaOdd, samples), "IMA"},
      {"MS ADPCM in three channels", WavFile(msThree, samples), "MS ADPCM"},
      {"no data", tone.left(44 - 8), "no sound data"},
      {"empty data", tone.left(44), "no sound data"},
      {"a format chunk cut short", QByteArray("RIFF\x1C\0\0\0WAVEfmt \x06\0\0\0\x01\0\x01\0\x44\xAC" "data\x02\0\0\0\0\0", 34),
       "short"},
      {"not a WAV file", QByteArray("RIFF\x10\0\0\0AVI LIST", 16), "not a WAV"},
  };
  for (const auto& c : cases) {
    WaveFormat format;
    const QString why = Check(c.wav, format);
    EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.name << ": " << why.toStdString();
  }
  // A data chunk that claims more than the file holds plays what it holds.
  WaveFormat format;
  EXPECT_EQ(Check(WavFile(huge, samples), format), QString());
  EXPECT_EQ(format.dataBytes, 1000);
}

// The frames a block gives, as the header's extension claims them, are taken only when the
// block holds them and its own header's frames (one for IMA ADPCM, two for MS ADPCM); otherwise
// all the block holds. Decoding then gives exactly the frames counted.
TEST(WaveFormat, BlockFramesAreWhatTheBlockCanGive) {
  const auto adpcm = [](int tag, int channels, int blockAlign, QByteArray extra) {
    WavLayout l;
    l.tag = tag;
    l.channels = channels;
    l.rate = 8000;
    l.bits = 4;
    l.blockAlign = blockAlign;
    l.extra = std::move(extra);
    return l;
  };
  const struct {
    const char* name;
    WavLayout layout;
    int frames;
  } cases[] = {
      {"ms adpcm as claimed", adpcm(2, 1, 256, MsExtra(300)), 300},
      {"ms adpcm claiming more than its block", adpcm(2, 1, 256, MsExtra(501)), 500},
      {"ms adpcm claiming fewer than its header gives", adpcm(2, 2, 32, MsExtra(1)), 20},
      {"ima adpcm claiming its header's frame alone", adpcm(0x11, 1, 36, Extra({1})), 1},
      {"ima adpcm claiming more than its block", adpcm(0x11, 1, 36, Extra({66})), 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray wav = WavFile(c.layout, RandomData(c.layout.blockAlign * 3, 12));
    WaveFormat format;
    ASSERT_EQ(Check(wav, format), QString());
    EXPECT_EQ(format.framesPerBlock, c.frames);
    const WaveDecoder decoder(format);
    QByteArray out;
    decoder.Decode(reinterpret_cast<const uint8_t*>(wav.constData() + format.dataOffset), 3, out);
    EXPECT_EQ(out.size(), format.Frames() * format.channels * 2);
  }
}

// Chunks of odd length are followed by a pad byte the length leaves out: the walk steps over
// it, or every chunk after it is read one byte off and the sound is not found.
TEST(WaveFormat, StepsOverThePadByteOfOddChunks) {
  const QByteArray tone = vp::test::SineWav(440, 0.05, 0.5);
  const QByteArray body = tone.mid(12);  // "fmt " and "data" as written
  const auto chunk = [](const char* id, const QByteArray& content) {
    QByteArray out(id, 4);
    const quint32 length = quint32(content.size());
    for (int i = 0; i < 4; ++i) out.append(char((length >> (8 * i)) & 0xFF));
    out += content;
    if (content.size() % 2) out.append('\0');
    return out;
  };
  const struct {
    const char* name;
    QByteArray before;  // chunks in front of the format and the data
  } cases[] = {
      {"one odd chunk", chunk("LIST", "abc")},
      {"two odd chunks", chunk("INFO", "x") + chunk("junk", "12345")},
      {"an odd chunk then an even one", chunk("LIST", "abc") + chunk("fact", "abcd")},
      {"even chunks only", chunk("fact", "abcd")},
  };
  for (const auto& c : cases) {
    QByteArray wav = "RIFF" + QByteArray(4, '\0') + "WAVE" + c.before + body;
    WaveFormat format;
    EXPECT_EQ(Check(wav, format), QString()) << c.name;
    EXPECT_EQ(format.dataOffset, 12 + c.before.size() + (44 - 12)) << c.name;
    EXPECT_EQ(format.dataBytes, tone.size() - 44) << c.name;
  }
}

// The stream says it has finished only once the converter has given out all it holds: the end
// of a sound is not cut off, however small the pieces the device asks for.
TEST(WaveStream, FinishesOnlyWhenTheLastSoundHasGoneOut) {
  QString error;
  const vp::controls::SdlFunctions* sdl = vp::controls::LoadSdlFunctions(vp::controls::kMixerLibrary, error);
  ASSERT_NE(sdl, nullptr) << error.toStdString();
  // Resampled (22050 to 44100 Hz, mono to stereo): the converter keeps sound back until it is flushed.
  const QByteArray wav = vp::test::SineWav(440, 0.25, 0.5, 22050);
  SDL_AudioSpec device{};
  device.freq = 44100;
  device.format = AUDIO_S16LSB;
  device.channels = 2;
  device.silence = 0;
  for (const int piece : {4, 64, 4096}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
    auto file = std::make_unique<QTemporaryFile>();
    ASSERT_TRUE(file->open());
    file->write(wav);
    file->flush();
    WaveFormat format;
    ASSERT_EQ(ReadWaveFormat(*file, format), QString());

    // All the sound the conversion gives, converted in one go.
    SDL_AudioStream* reference = SDL_NewAudioStream(AUDIO_S16LSB, 1, 22050, AUDIO_S16LSB, 2, 44100);
    ASSERT_NE(reference, nullptr);
    SDL_AudioStreamPut(reference, wav.constData() + format.dataOffset, int(format.dataBytes));
    SDL_AudioStreamFlush(reference);
    const int expected = SDL_AudioStreamAvailable(reference);
    SDL_FreeAudioStream(reference);
    ASSERT_GT(expected, 0);

    std::unique_ptr<QFile> handle(file.release());
    auto stream = vp::controls::WaveStream::Create(*sdl, std::move(handle), format, false, device, error);
    ASSERT_NE(stream, nullptr) << error.toStdString();
    std::vector<uint8_t> out(static_cast<size_t>(piece));
    qint64 given = 0;
    while (!stream->Finished() && given < 4 * qint64(expected)) {
      stream->Fill(out.data(), piece);
      given += piece;
    }
    EXPECT_TRUE(stream->Finished());
    EXPECT_GE(given, expected) << "finished with sound still in the converter";
    EXPECT_LT(given, expected + 2 * piece) << "silence went on after the end";
  }
}
