#pragma once
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace vp::controls {

// A WAV file's sound as its header gives it, checked before anything is decoded.
struct WaveFormat {
  enum class Coding { Pcm, Float, ALaw, MuLaw, ImaAdpcm, MsAdpcm };
  Coding coding = Coding::Pcm;
  int channels = 0;
  int rate = 0;
  int bits = 0;            // of a sample as stored (PCM: its container's whole bytes)
  int blockAlign = 0;      // bytes of one frame, or of one block of the ADPCM codings
  int framesPerBlock = 1;  // frames one block gives
  std::vector<std::pair<int, int>> coefficients;  // of the MS ADPCM predictors
  int64_t dataOffset = 0;
  int64_t dataBytes = 0;   // whole blocks only, as far as the file holds them

  int64_t Frames() const { return blockAlign > 0 ? dataBytes / blockAlign * framesPerBlock : 0; }
};

// The sample rates and channel counts played; sounds outside them are refused, since the
// mixer library's converters fail on them (a rate of a few hertz overruns its buffers).
inline constexpr int kMinWaveRate = 1000;
inline constexpr int kMaxWaveRate = 768000;
inline constexpr int kMaxWaveChannels = 8;

// Reads and checks the header of the WAV file on `device` (the device is read from its start).
// Empty when the sound can be played; otherwise why not, for the caller's log.
QString ReadWaveFormat(QIODevice& device, WaveFormat& format);

}  // namespace vp::controls
