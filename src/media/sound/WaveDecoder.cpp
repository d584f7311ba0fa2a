/*
 * Turns the stored bytes of a WAV file into interleaved samples that SDL's converter accepts.
 * WaveStream picks the converter's input format from OutputSample and then passes whole units to
 * Decode, so the two must agree for each coding. Decode copies, widens or expands the simple
 * codings itself and hands ADPCM to DecodeIma or DecodeMs block by block. Each ADPCM block carries
 * its own starting state, so nothing is kept between calls and playback can jump back to the
 * start. Sizes are not checked again here: the code relies on the limits ReadWaveFormat has
 * enforced.
 */
#include "WaveDecoder.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace vp::controls {
namespace {

using Coding = WaveFormat::Coding;

constexpr int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexSteps[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
// Indexed by the raw nibble, not its signed value, in 256ths: nibble 8 (meaning -8) triples the
// step, since 768 / 256 = 3.
constexpr int kMsAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

int16_t Clamp16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

void Put16(QByteArray& out, qsizetype at, int16_t v) { qToLittleEndian<qint16>(v, out.data() + at); }

// Here a set sign bit means positive. Byte 0xAA becomes 0xFF after the XOR: exponent 7, magnitude
// (248 + 256) << 6 = 32256.
int16_t ALawSample(uint8_t a) {
  a ^= 0x55;
  const int exponent = (a >> 4) & 7;
  int magnitude = ((a & 15) << 4) + 8;
  if (exponent > 0) magnitude = (magnitude + 256) << (exponent - 1);
  return int16_t((a & 0x80) ? magnitude : -magnitude);
}

// The bits are stored inverted, and a set sign bit then means negative. Byte 0x00 gives -((252 <<
// 7) - 132) = -32124, and 0xFF gives 0.
int16_t MuLawSample(uint8_t u) {
  u = ~u;
  const int exponent = (u >> 4) & 7;
  const int magnitude = ((((u & 15) << 3) + 0x84) << exponent) - 0x84;
  return int16_t((u & 0x80) ? -magnitude : magnitude);
}

// The running state of one channel within a block. From predictor 0 and index 0 (step 7), nibble 7
// adds 0 + 1 + 3 + 7 = 11 and moves the index to 8, so the next step is 16.
struct ImaChannel {
  int predictor = 0;
  int index = 0;
  int16_t Next(int nibble) {
    const int step = kImaSteps[index];
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor = Clamp16((nibble & 8) ? predictor - diff : predictor + diff);
    index = std::clamp(index + kImaIndexSteps[nibble], 0, 88);
    return int16_t(predictor);
  }
};

}  // namespace

// 24-bit PCM counts as S32 because Decode widens it.
WaveDecoder::Sample WaveDecoder::OutputSample() const {
  switch (f_.coding) {
    case Coding::Pcm: return f_.bits == 8 ? Sample::U8 : f_.bits == 16 ? Sample::S16 : Sample::S32;
    case Coding::Float: return Sample::F32;
    default: return Sample::S16;
  }
}

void WaveDecoder::Decode(const uint8_t* raw, int units, QByteArray& out) const {
  const qsizetype samples = qsizetype(units) * f_.channels;
  switch (f_.coding) {
    case Coding::Pcm:
      if (f_.bits != 24) {
        out.append(reinterpret_cast<const char*>(raw), qsizetype(units) * f_.blockAlign);
        return;
      }
      // Three bytes a sample become the top three of four.
      for (qsizetype i = 0; i < samples; ++i) {
        const uint8_t* s = raw + 3 * i;
        // The zero goes in the lowest byte, so the sign stays in the top one and the value is
        // scaled by 256.
        const char wide[4] = {0, char(s[0]), char(s[1]), char(s[2])};
        out.append(wide, 4);
      }
      return;
    case Coding::Float:
      if (f_.bits == 32) {
        out.append(reinterpret_cast<const char*>(raw), qsizetype(units) * f_.blockAlign);
        return;
      }
      for (qsizetype i = 0; i < samples; ++i) {
        double d;
        std::memcpy(&d, raw + 8 * i, 8);
        // Only 64-bit input is limited to full scale; 32-bit floats are copied as stored.
        const float v = float(std::clamp(qFromLittleEndian(d), -1.0, 1.0));
        out.append(reinterpret_cast<const char*>(&v), 4);
      }
      return;
    case Coding::ALaw:
    case Coding::MuLaw: {
      const qsizetype at = out.size();
      out.resize(at + 2 * samples);
      for (qsizetype i = 0; i < samples; ++i)
        Put16(out, at + 2 * i, f_.coding == Coding::ALaw ? ALawSample(raw[i]) : MuLawSample(raw[i]));
      return;
    }
    case Coding::ImaAdpcm:
      for (int b = 0; b < units; ++b) DecodeIma(raw + qsizetype(b) * f_.blockAlign, out);
      return;
    case Coding::MsAdpcm:
      for (int b = 0; b < units; ++b) DecodeMs(raw + qsizetype(b) * f_.blockAlign, out);
      return;
  }
}

// Each channel's header (first sample and step index), then 4-byte groups of 8 samples, the
// channels' groups in turn; in each byte the low nibble comes first.
void WaveDecoder::DecodeIma(const uint8_t* block, QByteArray& out) const {
  const int channels = f_.channels;
  const qsizetype at = out.size();
  out.resize(at + qsizetype(f_.framesPerBlock) * channels * 2);
  ImaChannel state[kMaxWaveChannels];
  for (int c = 0; c < channels; ++c) {
    state[c].predictor = qFromLittleEndian<qint16>(block + 4 * c);
    // The byte comes from the file and can reach 255, while the step table ends at 88.
    state[c].index = std::min<int>(block[4 * c + 2], 88);
    Put16(out, at + 2 * c, int16_t(state[c].predictor));
  }
  const uint8_t* data = block + 4 * channels;
  // With 10 frames, 9 follow the header: (9 + 7) / 8 = 2 groups, the second giving one frame.
  const int groups = (f_.framesPerBlock - 1 + 7) / 8;  // the block may end within its last group
  for (int g = 0; g < groups; ++g) {
    for (int c = 0; c < channels; ++c) {
      const uint8_t* group = data + (qsizetype(g) * channels + c) * 4;
      for (int i = 0; i < 8; ++i) {
        const qsizetype frame = 1 + qsizetype(g) * 8 + i;
        if (frame >= f_.framesPerBlock) break;
        const int nibble = (group[i / 2] >> ((i & 1) * 4)) & 15;
        Put16(out, at + 2 * (frame * channels + c), state[c].Next(nibble));
      }
    }
  }
}

// The header gives each channel's predictor, step and two first samples (the older one comes
// out first); then every byte holds two samples, high nibble first, the channels in turn.
void WaveDecoder::DecodeMs(const uint8_t* block, QByteArray& out) const {
  const int channels = f_.channels;
  const qsizetype at = out.size();
  out.resize(at + qsizetype(f_.framesPerBlock) * channels * 2);
  // Two entries are enough, as ReadCoding refuses MS ADPCM with more than two channels.
  int coef1[2], coef2[2], delta[2], s1[2], s2[2];
  for (int c = 0; c < channels; ++c) {
    // An index beyond the table falls back to the first pair, which exists because ReadCoding
    // fills in at least seven.
    const size_t predictor = block[c] < f_.coefficients.size() ? block[c] : 0;
    coef1[c] = f_.coefficients[predictor].first;
    coef2[c] = f_.coefficients[predictor].second;
    delta[c] = qFromLittleEndian<quint16>(block + channels + 2 * c);
    s1[c] = qFromLittleEndian<qint16>(block + 3 * channels + 2 * c);
    s2[c] = qFromLittleEndian<qint16>(block + 5 * channels + 2 * c);
    Put16(out, at + 2 * c, int16_t(s2[c]));
    Put16(out, at + 2 * (channels + c), int16_t(s1[c]));
  }
  const uint8_t* data = block + 7 * channels;
  const qsizetype nibbles = qsizetype(f_.framesPerBlock - 2) * channels;
  for (qsizetype n = 0; n < nibbles; ++n) {
    const int c = int(n % channels);
    const int nibble = (data[n / 2] >> ((n & 1) ? 0 : 4)) & 15;
    const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    // Uses the step before this nibble adapts it. With coefficients 512 and -256, samples 100 and
    // 90, step 16 and nibble 15 (-1): 28160 / 256 - 16 = 94.
    const int predicted = (s1[c] * coef1[c] + s2[c] * coef2[c]) / 256 + signedNibble * delta[c];
    s2[c] = s1[c];
    s1[c] = Clamp16(predicted);
    // The floor keeps the step from shrinking to 0, where it would stay: 230 * 16 / 256 = 14 is
    // raised to 16.
    delta[c] = std::clamp(kMsAdapt[nibble] * delta[c] / 256, 16, 65535);
    Put16(out, at + 2 * (2 * channels + n), int16_t(s1[c]));
  }
}

}  // namespace vp::controls
