#include "WaveStream.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace vp::controls {
namespace {

// Frames decoded at a time: a few tens of milliseconds of the slowest rate, a little more
// sound than one device buffer asks for at the fastest.
constexpr int kPieceFrames = 2048;

SDL_AudioFormat SdlFormat(WaveDecoder::Sample sample) {
  switch (sample) {
    case WaveDecoder::Sample::U8: return AUDIO_U8;
    case WaveDecoder::Sample::S16: return AUDIO_S16LSB;
    case WaveDecoder::Sample::S32: return AUDIO_S32LSB;
    case WaveDecoder::Sample::F32: return AUDIO_F32LSB;
  }
  return AUDIO_S16LSB;
}

}  // namespace

std::unique_ptr<WaveStream> WaveStream::Create(const SdlFunctions& sdl, std::unique_ptr<QFile> file,
                                               const WaveFormat& format, bool loop, const SDL_AudioSpec& device,
                                               QString& error) {
  const WaveDecoder decoder(format);
  SDL_AudioStream* converter = sdl.SDL_NewAudioStream(SdlFormat(decoder.OutputSample()), Uint8(format.channels),
                                                      format.rate, device.format, device.channels, device.freq);
  if (!converter) {
    error = QString::fromUtf8(sdl.SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<WaveStream>(new WaveStream(sdl, std::move(file), format, loop, converter, device.silence));
}

WaveStream::WaveStream(const SdlFunctions& sdl, std::unique_ptr<QFile> file, const WaveFormat& format, bool loop,
                       SDL_AudioStream* converter, uint8_t silence)
    : sdl_(sdl),
      file_(std::move(file)),
      format_(format),
      decoder_(format),
      loop_(loop),
      converter_(converter),
      silence_(silence) {}

WaveStream::~WaveStream() { sdl_.SDL_FreeAudioStream(converter_); }

bool WaveStream::Feed() {
  if (ended_) return false;
  if (next_ >= format_.dataBytes) {
    // A pass that gave nothing would loop for ever without a sound.
    if (loop_ && passGave_) {
      next_ = 0;
      passGave_ = false;
    } else {
      sdl_.SDL_AudioStreamFlush(converter_);
      ended_ = true;
      return false;
    }
  }
  const int unit = decoder_.UnitBytes();
  const int units = std::max(1, kPieceFrames / std::max(1, format_.framesPerBlock));
  const int64_t want = std::min<int64_t>(int64_t(units) * unit, format_.dataBytes - next_);
  raw_.resize(qsizetype(want));
  // Read at an offset of our own: nothing else moves the file's position.
  const ssize_t got = ::pread(file_->handle(), raw_.data(), size_t(want), off_t(format_.dataOffset + next_));
  const int whole = got > 0 ? int(got / unit) : 0;
  if (whole == 0) {  // the file shrank or failed under us: the sound ends here
    next_ = format_.dataBytes;
    loop_ = false;
    return Feed();
  }
  next_ += int64_t(whole) * unit;
  decoded_.clear();
  decoder_.Decode(reinterpret_cast<const uint8_t*>(raw_.constData()), whole, decoded_);
  if (sdl_.SDL_AudioStreamPut(converter_, decoded_.constData(), int(decoded_.size())) != 0) {
    ended_ = true;
    return false;
  }
  passGave_ = true;
  return true;
}

void WaveStream::Fill(uint8_t* out, int length) {
  while (sdl_.SDL_AudioStreamAvailable(converter_) < length && Feed()) {
  }
  const int got = std::max(0, sdl_.SDL_AudioStreamGet(converter_, out, length));
  if (got < length) std::memset(out + got, silence_, size_t(length - got));
  if (ended_ && sdl_.SDL_AudioStreamAvailable(converter_) == 0) finished_.store(true, std::memory_order_release);
}

}  // namespace vp::controls
