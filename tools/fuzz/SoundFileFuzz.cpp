// Any bytes as a sound file given to the player (on SDL's silent driver): the content check
// tells WAV and MIDI files (anything else goes to the mixer's sample loader), the size limits
// and the WAV header check refuse what the mixer cannot play safely, and what they let through
// plays and stops without a fault.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "media/sound/SoundPlayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  vp::controls::SoundPlayer& player = vp::controls::SoundPlayer::Instance();
  if (!player.Open()) qFatal("fuzz-sound-file: no sound output: %s", qPrintable(player.LastError()));
  // The device is closed before the program's own objects go, as the program itself does.
  std::atexit([] { vp::controls::SoundPlayer::Instance().Close(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vp::controls::SoundPlayer;
  const QString path = vp::fuzz::WriteInput("sound", data, size);
  SoundPlayer& player = SoundPlayer::Instance();
  (void)SoundPlayer::IsSoundFile(path);
  (void)player.Play(path, false, false);
  player.StopAll();
  if (player.IsPlaying()) std::abort();
  return 0;
}
