#pragma once
#include <QByteArray>
#include <cstdint>

#include "WaveFormat.h"

namespace vp::controls {

// Turns a WAV file's stored samples into plain interleaved samples, a piece at a time, so that
// a sound of any length is played without ever being held whole.
class WaveDecoder {
 public:
  enum class Sample { U8, S16, S32, F32 };  // little-endian, as the output holds them

  explicit WaveDecoder(const WaveFormat& format) : f_(format) {}

  Sample OutputSample() const;
  // Bytes of the stored sound that decode as a unit (a frame, or an ADPCM block).
  int UnitBytes() const { return f_.blockAlign; }
  // Appends the samples of `units` whole units of `raw` to `out`.
  void Decode(const uint8_t* raw, int units, QByteArray& out) const;

 private:
  void DecodeIma(const uint8_t* block, QByteArray& out) const;
  void DecodeMs(const uint8_t* block, QByteArray& out) const;

  WaveFormat f_;
};

}  // namespace vp::controls
