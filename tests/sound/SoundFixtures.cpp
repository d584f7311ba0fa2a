/*
 * Builds WAV and MIDI files byte by byte and measures what SDL's disk driver recorded. The
 * little-endian writers serve WAV and the big-endian ones MIDI; SineWav goes through WavFile,
 * while the ADPCM makers return bare blocks for a caller to wrap. On the listening side, Samples
 * turns a byte range into mono values, from which Peak takes the loudest and ToneLevel the
 * strength of one frequency.
 */
#include "SoundFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>

#include "Waits.h"

namespace vp::test {

namespace {

void Put16(QByteArray& out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
void Put32(QByteArray& out, quint32 v) { Put16(out, quint16(v & 0xFFFF)); Put16(out, quint16(v >> 16)); }
void Put32Big(QByteArray& out, quint32 v) {
  for (int shift : {24, 16, 8, 0}) out.append(char((v >> shift) & 0xFF));
}

// A MIDI variable-length quantity.
void PutVarLen(QByteArray& out, quint32 v) {
  // Seven bits go in each byte, and every byte but the last has its top bit set. 960 leaves 0x40
  // as the last byte and 7 for the one before, giving 87 40. Zero still yields one byte.
  QByteArray bytes(1, char(v & 0x7F));
  while (v >>= 7) bytes.prepend(char((v & 0x7F) | 0x80));
  out += bytes;
}

}  // namespace

QByteArray WavFile(const WavLayout& layout, const QByteArray& data) {
  QByteArray fmt;
  Put16(fmt, quint16(layout.tag));
  Put16(fmt, quint16(layout.channels));
  Put32(fmt, layout.rate);
  Put32(fmt, quint32(qint64(layout.rate) * layout.blockAlign));
  Put16(fmt, quint16(layout.blockAlign));
  Put16(fmt, quint16(layout.bits));
  // Plain PCM keeps the 16-byte format chunk; the size field appears only together with extra
  // bytes.
  if (!layout.extra.isEmpty()) {
    Put16(fmt, quint16(layout.extra.size()));
    fmt += layout.extra;
  }
  QByteArray wav("RIFF");
  // Counts what follows this field: "WAVE", then both chunks with their 8-byte headers. With a
  // 16-byte format chunk that is 36 plus the data. It uses the real data size even when
  // claimedDataBytes says otherwise.
  Put32(wav, quint32(4 + 8 + fmt.size() + 8 + data.size()));
  wav += "WAVEfmt ";
  Put32(wav, quint32(fmt.size()));
  wav += fmt;
  wav += "data";
  Put32(wav, quint32(layout.claimedDataBytes >= 0 ? layout.claimedDataBytes : data.size()));
  return wav + data;
}

QByteArray SineWav(double frequency, double seconds, double amplitude, int rate, int channels) {
  const int frames = int(seconds * rate);
  QByteArray data;
  for (int i = 0; i < frames; ++i) {
    // Scaling by 32767 keeps amplitudes up to 1 within 16 bits; 0.5 peaks near 16384.
    const auto v = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * i / rate)));
    for (int c = 0; c < channels; ++c) Put16(data, quint16(v));
  }
  WavLayout layout;
  layout.channels = channels;
  layout.rate = quint32(rate);
  layout.blockAlign = 2 * channels;
  return WavFile(layout, data);
}

namespace {

// The seed is advanced in the caller's variable, so successive blocks differ while the same
// starting seed repeats the whole sequence. The top byte is taken because the low bits of such a
// generator repeat quickly.
QByteArray RandomBytes(qsizetype count, quint32& seed) {
  QByteArray out(count, Qt::Uninitialized);
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = char(seed >> 24);
  }
  return out;
}

}  // namespace

QByteArray RandomImaBlocks(int channels, int blockAlign, int blocks, quint32 seed) {
  QByteArray out;
  for (int b = 0; b < blocks; ++b) {
    QByteArray block = RandomBytes(blockAlign, seed);
    // Each channel has a 4-byte header at the block's start, so blockAlign must be at least 4 *
    // channels. The step index must stay within 0 to 88, the range of the IMA step table.
    for (int c = 0; c < channels; ++c) {
      block[4 * c + 2] = char(uchar(block[4 * c + 2]) % 89);  // the step index
      block[4 * c + 3] = 0;
    }
    out += block;
  }
  return out;
}

QByteArray RandomMsBlocks(int channels, int blockAlign, int blocks, quint32 seed) {
  QByteArray out;
  for (int b = 0; b < blocks; ++b) {
    QByteArray block = RandomBytes(blockAlign, seed);
    for (int c = 0; c < channels; ++c) {
      block[c] = char(uchar(block[c]) % 7);              // one of the seven standard predictors
      // The 16-bit steps follow one predictor byte per channel. In stereo their high bytes are at
      // 3 and 5, and masking them caps a step at 4095 and keeps it positive.
      block[channels + 2 * c + 1] = char(uchar(block[channels + 2 * c + 1]) & 0x0F);  // a modest step
    }
    out += block;
  }
  return out;
}

QByteArray SingleNoteMidi(int program, int note, double seconds) {
  constexpr int kDivision = 480;  // ticks per quarter note; at the default 120 bpm, 960 a second
  QByteArray track;
  PutVarLen(track, 0);
  track += char(0xC0);
  track += char(program);
  PutVarLen(track, 0);
  track += char(0x90);
  track += char(note);
  track += char(110);
  // The wait before the note-off, in ticks: half a second gives 480. No tempo event is written, so
  // the default tempo applies.
  PutVarLen(track, quint32(seconds * 2 * kDivision));
  track += char(0x80);
  track += char(note);
  track += char(0);
  PutVarLen(track, 0);
  track += QByteArray::fromHex("FF2F00");  // end of track
  QByteArray midi("MThd");
  Put32Big(midi, 6);
  midi += QByteArray::fromHex("0000" "0001");  // format 0, one track
  midi += char(kDivision >> 8);
  midi += char(kDivision & 0xFF);
  midi += "MTrk";
  Put32Big(midi, quint32(track.size()));
  return midi + track;
}

// A new QFileInfo per call reads the current size; a kept one could return a cached value while
// the driver is still writing.
qint64 DiskAudio::Size() const { return QFileInfo(path_).size(); }

::testing::AssertionResult DiskAudio::WaitForSize(qint64 bytes, double deadlineSeconds) const {
  return WaitFor("the sound device writing " + std::to_string(bytes) + " bytes", deadlineSeconds,
                 [&] { return Size() >= bytes; });
}

std::vector<float> DiskAudio::Samples(qint64 from, qint64 to) const {
  std::vector<float> out;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return out;
  // Moves back to a frame boundary, as starting mid-frame would swap or split the channels.
  from -= from % kFrameBytes;
  if (!file.seek(from)) return out;
  const QByteArray raw = file.read(std::max<qint64>(0, to - from));
  // A frame cut off at the end, as when the driver is still writing, is dropped.
  for (qsizetype i = 0; i + kFrameBytes <= raw.size(); i += kFrameBytes) {
    const qint16 l = qFromLittleEndian<qint16>(raw.constData() + i);
    const qint16 r = qFromLittleEndian<qint16>(raw.constData() + i + 2);
    // Averages both channels and scales to -1..1 in one division: 16384 on each side gives 0.5.
    out.push_back((l + r) / 65536.0f);
  }
  return out;
}

// An empty or unreadable range also gives 0, just like silence, so a caller needs to know the
// bytes are there.
double DiskAudio::Peak(qint64 from, qint64 to) const {
  double peak = 0;
  for (const float s : Samples(from, to)) peak = std::max(peak, double(std::abs(s)));
  return peak;
}

double ToneLevel(const std::vector<float>& samples, double frequency, int rate) {
  // Goertzel's single-bin transform.
  const double w = 2 * M_PI * frequency / rate, coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (const float x : samples) {
    const double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Rounding can push this slightly below zero, hence the clamp before the root. Scaling by 2 /
  // count turns the result into an amplitude, so a steady 0.5 sine reads about 0.5.
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return samples.empty() ? 0 : 2 * std::sqrt(std::max(0.0, power)) / double(samples.size());
}

}  // namespace vp::test
