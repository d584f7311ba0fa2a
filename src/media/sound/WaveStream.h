#pragma once
#include <QFile>
#include <atomic>
#include <memory>

#include "SdlFunctions.h"
#include "WaveDecoder.h"
#include "WaveFormat.h"

namespace vp::controls {

// A WAV file played as it is read: a piece of it at a time is decoded and converted to the
// device's format on the audio thread, so that the memory it takes does not grow with its
// length. It feeds one mixer channel (see SoundPlayer) through Fill.
class WaveStream {
 public:
  // Takes the open file; null (with `error` set) when the converter cannot be made.
  static std::unique_ptr<WaveStream> Create(const SdlFunctions& sdl, std::unique_ptr<QFile> file,
                                            const WaveFormat& format, bool loop, const SDL_AudioSpec& device,
                                            QString& error);
  ~WaveStream();

  // Audio thread: fills `out` with the next `length` bytes in the device's format (silence
  // once the sound has ended).
  void Fill(uint8_t* out, int length);
  // True once the sound has played to its end (never for a looping one).
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  WaveStream(const SdlFunctions& sdl, std::unique_ptr<QFile> file, const WaveFormat& format, bool loop,
             SDL_AudioStream* converter, uint8_t silence);
  // Decodes and converts the next piece; false once nothing more will come.
  bool Feed();

  const SdlFunctions& sdl_;
  std::unique_ptr<QFile> file_;
  WaveFormat format_;
  WaveDecoder decoder_;
  bool loop_;
  SDL_AudioStream* converter_;
  uint8_t silence_;
  int64_t next_ = 0;        // offset in the data of the next piece
  bool passGave_ = false;   // the current pass over the data gave some sound
  bool ended_ = false;      // everything is in the converter
  std::atomic<bool> finished_{false};
  QByteArray raw_, decoded_;
};

}  // namespace vp::controls
