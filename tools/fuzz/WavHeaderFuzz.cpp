// Any bytes: the WAV header walk accepts a sound only with a layout the decoder can take
// (within the file, whole units, channels and rate in range), and decoding every unit it
// accepted gives exactly the samples the header promised.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "media/sound/WaveDecoder.h"
#include "media/sound/WaveFormat.h"

namespace {

int SampleBytes(vp::controls::WaveDecoder::Sample sample) {
  return sample == vp::controls::WaveDecoder::Sample::U8 ? 1 : sample == vp::controls::WaveDecoder::Sample::S16 ? 2 : 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls;
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  WaveFormat f;
  if (!ReadWaveFormat(buffer, f).isEmpty()) return 0;
  if (f.channels < 1 || f.channels > kMaxWaveChannels || f.rate < kMinWaveRate || f.rate > kMaxWaveRate) std::abort();
  if (f.blockAlign <= 0 || f.framesPerBlock <= 0 || f.dataBytes < 0 || f.dataBytes % f.blockAlign != 0) std::abort();
  if (f.dataOffset < 12 || f.dataOffset + f.dataBytes > qint64(size)) std::abort();
  const WaveDecoder decoder(f);
  QByteArray out;
  decoder.Decode(data + f.dataOffset, int(f.dataBytes / f.blockAlign), out);
  if (out.size() != f.Frames() * f.channels * SampleBytes(decoder.OutputSample())) std::abort();
  return 0;
}
