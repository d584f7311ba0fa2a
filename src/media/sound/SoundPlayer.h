#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace vp::controls {

// The one sound output of a process, on SDL2_mixer (audio subsystem only), which is loaded only
// when sound is first opened. WAV files (PCM of 8 to 32 bits, floating point, IMA and MS ADPCM,
// A-law, mu-law) are read as they play, each on a mixer channel of its own, so that several can
// sound at once and none is ever held whole in memory; MIDI files stream through FluidSynth with
// a General MIDI soundfont, one at a time. Only regular files are opened, and a WAV header the
// mixer could not play safely is refused. Without the library or an audio device, or for a file
// that cannot be played, nothing plays and nothing else is disturbed. Used from the
// user-interface thread only.
class SoundPlayer {
 public:
  static SoundPlayer& Instance();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens the audio device on first use; false when there is none, or when the sound library
  // or a function of it is missing.
  bool Open();
  // The library the sound functions come from at the next Open (the system's SDL2_mixer unless
  // told otherwise); while the device is open nothing changes.
  void UseLibrary(const QByteArray& library);

  // Plays a file, repeating it until stopped when `loop` is on; what it holds is told by its
  // content. With `mix` on the sounds that play go on (a new MIDI file still replaces the MIDI
  // file that plays); otherwise they are stopped first. False when nothing could be played.
  bool Play(const QString& path, bool loop, bool mix);
  // Stops every sound; nothing happens when none plays.
  void StopAll();
  bool IsPlaying() const;
  // Whether the file holds a sound this player plays (WAV or MIDI), told by its content.
  static bool IsSoundFile(const QString& path);

  // The error of the last Play that failed, for the caller's log.
  QString LastError() const;

  // Closes the device (at the end of the program).
  void Close();

  // The General MIDI soundfont in use: TimGM6mb when installed, else any soundfont of the
  // system's soundfont folder; empty when there is none.
  static QString SoundFontPath();

 private:
  SoundPlayer();
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::controls
