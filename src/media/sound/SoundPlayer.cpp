#include "SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "MidiLength.h"
#include "SdlFunctions.h"
#include "WaveFormat.h"
#include "WaveStream.h"
#include "platform/NativePath.h"

namespace vp::controls {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixerChannels = 16;
constexpr char kSoundFontFolder[] = "/usr/share/sounds/sf2";
constexpr char kPreferredSoundFont[] = "TimGM6mb.sf2";
// The synthesizer reads a MIDI file whole; real ones stay far below this.
constexpr qint64 kMaxMidiBytes = 4 << 20;
// Files of other kinds go to the sample loader, which decodes them whole.
constexpr qint64 kMaxSampleFileBytes = 1 << 20;

enum class Kind { Unknown, Wave, Midi };

// The kind a file's first bytes declare. Whatever the mixer's sample loader would take for a WAV
// file (any RIFF file, or a WAV file whose RIFF header is missing) is one here, so that its
// header is checked: that loader takes a data chunk's length on trust and allocates it whole.
Kind Sniff(const QByteArray& head) {
  if (head.startsWith("MThd")) return Kind::Midi;
  if ((head.startsWith("RIFF") || head.startsWith("RF64")) && head.mid(8, 4) == "RMID") return Kind::Midi;
  if (head.startsWith("RIFF") || head.startsWith("RF64") || head.startsWith("WAVE")) return Kind::Wave;
  return Kind::Unknown;
}

// Why a sound file could not be opened, from the error of the opening.
QString OpenError(int error) {
  if (error == ENOENT || error == ENOTDIR || error == EISDIR) return QStringLiteral("no such file");
  if (error == EINVAL) return QStringLiteral("not a regular file");  // a FIFO or a device, never waited on
  return QStringLiteral("cannot be read");
}

// The mixer library reads the open file through a stream of its own.
SDL_RWops* ReadOps(const SdlFunctions& sdl, QFile& file) {
  const int fd = ::dup(file.handle());
  if (fd < 0) return nullptr;
  ::lseek(fd, 0, SEEK_SET);
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  return sdl.SDL_RWFromFP(stream, SDL_TRUE);
}

// Fills a streaming voice's channel with the stream's sound (audio thread).
void StreamEffect(int, void* buffer, int length, void* stream) {
  static_cast<WaveStream*>(stream)->Fill(static_cast<uint8_t*>(buffer), length);
}

}  // namespace

struct SoundPlayer::Impl {
  // A sound on a mixer channel: a sample decoded whole, or a WAV file played as it is read
  // (the channel then plays silence that the stream replaces).
  struct Voice {
    int channel;
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<WaveStream> stream;
  };
  QByteArray library = kMixerLibrary;
  const SdlFunctions* sdl = nullptr;  // once a library gave every function
  bool tried = false;
  bool open = false;
  std::vector<Voice> voices;
  Mix_Music* music = nullptr;
  Mix_Chunk* silence = nullptr;
  std::vector<uint8_t> silenceBytes;
  SDL_AudioSpec device{};
  QString error;

  void TakeSdlError() { error = QString::fromUtf8(sdl->SDL_GetError()); }

  bool Sounding(const Voice& v) const {
    if (!sdl->Mix_Playing(v.channel)) return false;
    return v.stream ? !v.stream->Finished() : sdl->Mix_GetChunk(v.channel) == v.chunk;
  }

  // Frees the voices that have finished (a channel may already play another sound).
  void Reap() {
    std::erase_if(voices, [this](Voice& v) {
      if (Sounding(v)) return false;
      if (v.stream && sdl->Mix_Playing(v.channel)) sdl->Mix_HaltChannel(v.channel);  // its effect goes with it
      if (v.chunk) sdl->Mix_FreeChunk(v.chunk);
      return true;
    });
  }

  void StopMusic() {
    if (!music) return;
    sdl->Mix_HaltMusic();
    sdl->Mix_FreeMusic(music);
    music = nullptr;
  }

  // A channel for a new voice; when every one is busy the oldest sound gives way.
  int FreeChannel() {
    for (int pass = 0; pass < 2; ++pass) {
      for (int c = 0; c < kMixerChannels; ++c) {
        const bool taken = std::any_of(voices.begin(), voices.end(), [c](const Voice& v) { return v.channel == c; });
        if (!taken && !sdl->Mix_Playing(c)) return c;
      }
      const int oldest = sdl->Mix_GroupOldest(-1);
      if (oldest >= 0) sdl->Mix_HaltChannel(oldest);
      Reap();
    }
    return -1;
  }

  // False, with the reason, for a file longer than `most` bytes.
  bool WithinSize(const QFile& file, qint64 most, const char* why) {
    if (file.size() <= most) return true;
    error = QString::fromLatin1(why);
    return false;
  }

  bool PlaySamples(QFile& file, bool loop) {
    if (!WithinSize(file, kMaxSampleFileBytes, "too large to be decoded whole")) return false;
    // The loader reads the file whole; it is closed here, since the loader leaves it open on
    // some of its failures (a file of fewer than 12 bytes) even when told to close it.
    SDL_RWops* ops = ReadOps(*sdl, file);
    if (!ops) {
      error = QStringLiteral("cannot be read");
      return false;
    }
    Mix_Chunk* chunk = sdl->Mix_LoadWAV_RW(ops, 0);
    sdl->SDL_RWclose(ops);
    if (!chunk) {
      TakeSdlError();
      return false;
    }
    const int channel = FreeChannel();
    if (channel < 0 || sdl->Mix_PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
      TakeSdlError();
      sdl->Mix_FreeChunk(chunk);
      return false;
    }
    voices.push_back({channel, chunk, nullptr});
    return true;
  }

  bool PlayStream(std::unique_ptr<QFile> file, const WaveFormat& format, bool loop) {
    std::unique_ptr<WaveStream> stream = WaveStream::Create(*sdl, std::move(file), format, loop, device, error);
    if (!stream) return false;
    const int channel = FreeChannel();
    // The effect is in place before the channel starts, so that not even its first buffer
    // is the silence.
    if (channel < 0 || !sdl->Mix_RegisterEffect(channel, StreamEffect, nullptr, stream.get())) {
      TakeSdlError();
      return false;
    }
    if (sdl->Mix_PlayChannelTimed(channel, silence, -1, -1) < 0) {
      TakeSdlError();
      sdl->Mix_UnregisterAllEffects(channel);
      return false;
    }
    voices.push_back({channel, nullptr, std::move(stream)});
    return true;
  }

  bool PlayMusic(QFile& file, bool loop) {
    if (!WithinSize(file, kMaxMidiBytes, "too large for a MIDI file")) return false;
    file.seek(0);
    const bool lasts = MidiTicks(file.readAll()) > 0;
    Mix_Music* next = sdl->Mix_LoadMUS_RW(ReadOps(*sdl, file), 1);
    if (!next) {
      TakeSdlError();
      return false;
    }
    StopMusic();
    // The synthesizer repeats a piece on the audio thread with the device locked: a piece that
    // lasts no time would restart there for good, and nothing could halt it. Such a piece
    // plays once.
    if (sdl->Mix_PlayMusic(next, loop && lasts ? -1 : 1) != 0) {
      TakeSdlError();
      sdl->Mix_FreeMusic(next);
      return false;
    }
    music = next;
    return true;
  }
};

SoundPlayer& SoundPlayer::Instance() {
  static SoundPlayer player;
  return player;
}

SoundPlayer::SoundPlayer() : d(std::make_unique<Impl>()) {}
SoundPlayer::~SoundPlayer() { Close(); }

QString SoundPlayer::SoundFontPath() {
  const QDir folder(kSoundFontFolder);
  if (QFileInfo(folder.filePath(kPreferredSoundFont)).isReadable()) return folder.filePath(kPreferredSoundFont);
  for (const QFileInfo& font : folder.entryInfoList({"*.sf2", "*.SF2"}, QDir::Files | QDir::Readable, QDir::Name))
    return font.absoluteFilePath();
  return {};
}

bool SoundPlayer::Open() {
  if (d->tried) return d->open;
  d->tried = true;
  // The library is loaded only now: most runs of the programs never play a sound.
  d->sdl = LoadSdlFunctions(d->library, d->error);
  if (!d->sdl) return false;
  const SdlFunctions& sdl = *d->sdl;
  // The sound output must not take over the program's signals (Ctrl+C, termination).
  sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    d->TakeSdlError();
    return false;
  }
  const QString font = SoundFontPath();
  if (!font.isEmpty()) sdl.Mix_SetSoundFonts(QFile::encodeName(font).constData());
  sdl.Mix_Init(MIX_INIT_MID);
  if (sdl.Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    d->TakeSdlError();
    sdl.Mix_Quit();
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdl.Mix_AllocateChannels(kMixerChannels);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  sdl.Mix_QuerySpec(&freq, &format, &channels);
  d->device.freq = freq;
  d->device.format = format;
  d->device.channels = Uint8(channels);
  d->device.silence = format == AUDIO_U8 ? 0x80 : 0;
  d->silenceBytes.assign(size_t(kBufferFrames) * 4 * std::max(1, channels), d->device.silence);
  d->silence = sdl.Mix_QuickLoad_RAW(d->silenceBytes.data(), Uint32(d->silenceBytes.size()));
  d->open = true;
  return true;
}

bool SoundPlayer::Play(const QString& path, bool loop, bool mix) {
  if (!Open()) return false;
  d->Reap();
  if (!mix) StopAll();
  auto file = std::make_unique<QFile>();
  if (path.isEmpty() || !platform::OpenRegularFile(*file, path)) {
    d->error = OpenError(path.isEmpty() ? ENOENT : errno);
    return false;
  }
  // The content decides, never the name: the MIDI synthesizer would take any file called .mid
  // and play silence. MIDI streams through the synthesizer and WAV files are read as they
  // play, so that no sound is ever held whole in memory, whatever its length; the header of
  // a WAV file is checked first, since the mixer library's converters fail (even crash) on
  // what they cannot play. Other files go to the sample loader, which knows the other sample
  // formats by their first bytes.
  switch (Sniff(file->read(12))) {
    case Kind::Midi: return d->PlayMusic(*file, loop);
    case Kind::Wave: {
      WaveFormat format;
      const QString why = ReadWaveFormat(*file, format);
      if (!why.isEmpty()) {
        d->error = QStringLiteral("cannot play ") + why;
        return false;
      }
      return d->PlayStream(std::move(file), format, loop);
    }
    case Kind::Unknown: return d->PlaySamples(*file, loop);
  }
  return false;
}

void SoundPlayer::StopAll() {
  if (!d->open) return;
  d->sdl->Mix_HaltChannel(-1);
  d->StopMusic();
  d->Reap();
}

bool SoundPlayer::IsPlaying() const {
  if (!d->open) return false;
  if (d->sdl->Mix_PlayingMusic() != 0) return true;
  return std::any_of(d->voices.begin(), d->voices.end(), [this](const Impl::Voice& v) { return d->Sounding(v); });
}

QString SoundPlayer::LastError() const { return d->error; }

void SoundPlayer::UseLibrary(const QByteArray& library) {
  if (d->open) return;
  d->library = library;
  d->tried = false;
}

bool SoundPlayer::IsSoundFile(const QString& path) {
  QFile file;
  if (path.isEmpty() || !platform::OpenRegularFile(file, path)) return false;
  switch (Sniff(file.read(12))) {
    case Kind::Midi: return true;
    case Kind::Wave: {
      WaveFormat format;  // a WAV header that would be refused at playing is no sound either
      return ReadWaveFormat(file, format).isEmpty();
    }
    case Kind::Unknown: return false;
  }
  return false;
}

void SoundPlayer::Close() {
  if (!d->open) return;
  StopAll();
  if (d->silence) d->sdl->Mix_FreeChunk(d->silence);
  d->silence = nullptr;
  d->sdl->Mix_CloseAudio();
  d->sdl->Mix_Quit();
  d->sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d->open = false;
  d->tried = false;
}

}  // namespace vp::controls
