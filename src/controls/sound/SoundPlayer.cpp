#include "SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SDL.h>
#include <SDL_mixer.h>
#include <vector>

#include "platform/NativePath.h"

namespace vp::controls {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixerChannels = 16;
constexpr char kSoundFontFolder[] = "/usr/share/sounds/sf2";
constexpr char kPreferredSoundFont[] = "TimGM6mb.sf2";

enum class Kind { Unknown, Wave, Midi };

// The kind a file's first bytes declare.
Kind Sniff(const QString& path) {
  QFile file;
  if (!platform::OpenForReading(file, path)) return Kind::Unknown;
  const QByteArray head = file.read(12);
  if (head.startsWith("MThd")) return Kind::Midi;
  if (head.startsWith("RIFF") && head.size() == 12) {
    if (head.mid(8, 4) == "WAVE") return Kind::Wave;
    if (head.mid(8, 4) == "RMID") return Kind::Midi;
  }
  return Kind::Unknown;
}

QString SdlError() { return QString::fromUtf8(Mix_GetError()); }

}  // namespace

struct SoundPlayer::Impl {
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
  };
  bool tried = false;
  bool open = false;
  std::vector<Voice> voices;
  Mix_Music* music = nullptr;
  QString error;

  // Frees the samples of channels that have finished (a channel may already play another).
  void Reap() {
    std::erase_if(voices, [](const Voice& v) {
      if (Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk) return false;
      Mix_FreeChunk(v.chunk);
      return true;
    });
  }

  void StopMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
  }

  bool PlaySamples(const QString& path, bool loop) {
    Mix_Chunk* chunk = Mix_LoadWAV(platform::NativePath(path).constData());
    if (!chunk) {
      error = SdlError();
      return false;
    }
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
      // Every channel busy: the oldest sound gives way.
      const int oldest = Mix_GroupOldest(-1);
      if (oldest >= 0) Mix_HaltChannel(oldest);
      Reap();
      channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
      error = SdlError();
      Mix_FreeChunk(chunk);
      return false;
    }
    voices.push_back({channel, chunk});
    return true;
  }

  bool PlayMusic(const QString& path, bool loop) {
    Mix_Music* next = Mix_LoadMUS(platform::NativePath(path).constData());
    if (!next) {
      error = SdlError();
      return false;
    }
    StopMusic();
    if (Mix_PlayMusic(next, loop ? -1 : 1) != 0) {
      error = SdlError();
      Mix_FreeMusic(next);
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
  // The sound output must not take over the program's signals (Ctrl+C, termination).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    d->error = QString::fromUtf8(SDL_GetError());
    return false;
  }
  const QString font = SoundFontPath();
  if (!font.isEmpty()) Mix_SetSoundFonts(QFile::encodeName(font).constData());
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    d->error = SdlError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  d->open = true;
  return true;
}

bool SoundPlayer::Play(const QString& path, bool loop, bool mix) {
  if (!Open()) return false;
  d->Reap();
  if (!mix) StopAll();
  if (path.isEmpty() || !platform::IsRegularFile(path)) {
    d->error = QStringLiteral("no such file");
    return false;
  }
  // The content decides, never the name: the MIDI synthesizer would take any file called .mid
  // and play silence. MIDI always streams, since decoding it whole could take without bound
  // the memory a broken file asks for. A WAV file the sample loader cannot read may still
  // stream (the streaming WAV reader knows a few more encodings); other files go to the
  // sample loader alone, which knows the other sample formats by their first bytes.
  switch (Sniff(path)) {
    case Kind::Midi: return d->PlayMusic(path, loop);
    case Kind::Wave: return d->PlaySamples(path, loop) || d->PlayMusic(path, loop);
    case Kind::Unknown: return d->PlaySamples(path, loop);
  }
  return false;
}

void SoundPlayer::StopAll() {
  if (!d->open) return;
  Mix_HaltChannel(-1);
  d->StopMusic();
  d->Reap();
}

bool SoundPlayer::IsPlaying() const {
  return d->open && (Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0);
}

QString SoundPlayer::LastError() const { return d->error; }

bool SoundPlayer::IsSoundFile(const QString& path) { return Sniff(path) != Kind::Unknown; }

void SoundPlayer::Close() {
  if (!d->open) return;
  StopAll();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d->open = false;
  d->tried = false;
}

}  // namespace vp::controls
