#pragma once
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

// Sound files made at test time, and the samples SDL's disk audio driver writes.
namespace vp::test {

// A 16-bit PCM WAV file of a sine tone.
QByteArray SineWav(double frequency, double seconds, double amplitude, int rate = 44100, int channels = 1);

// The header fields of a WAV file as a test lays them out, sound or broken.
struct WavLayout {
  int tag = 1;  // 1 PCM, 2 MS ADPCM, 3 float, 6 A-law, 7 mu-law, 0x11 IMA ADPCM, 0xFFFE extensible
  int channels = 1;
  quint32 rate = 44100;
  int bits = 16;
  int blockAlign = 2;
  QByteArray extra;              // after the format chunk's first 16 bytes (preceded by its size)
  qint64 claimedDataBytes = -1;  // the data chunk's length as written (-1: the data's own)
};
QByteArray WavFile(const WavLayout& layout, const QByteArray& data);

// ADPCM blocks of random samples with headers the codings allow, `blocks` of `blockAlign` bytes.
QByteArray RandomImaBlocks(int channels, int blockAlign, int blocks, quint32 seed);
QByteArray RandomMsBlocks(int channels, int blockAlign, int blocks, quint32 seed);

// A one-track MIDI file holding one note on `program` (General MIDI, 0-based) for `seconds`.
QByteArray SingleNoteMidi(int program, int note, double seconds);

// The raw output of SDL's disk driver: signed 16-bit stereo frames at 44100 Hz.
class DiskAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kFrameBytes = 4;
  // Samples that may still hold sound mixed before a change (device buffers, file buffers).
  static constexpr qint64 kLatencyBytes = kRate * kFrameBytes / 4;

  explicit DiskAudio(QString path) : path_(std::move(path)) {}
  const QString& path() const { return path_; }
  qint64 Size() const;
  static qint64 Bytes(double seconds) { return qint64(seconds * kRate) * kFrameBytes; }
  // Waits (processing events) until the file holds `bytes`; a failure at the deadline.
  ::testing::AssertionResult WaitForSize(qint64 bytes, double deadlineSeconds = 20) const;
  // Mono samples (-1..1) of the byte range [from, to).
  std::vector<float> Samples(qint64 from, qint64 to) const;
  // Largest magnitude in the byte range.
  double Peak(qint64 from, qint64 to) const;

 private:
  QString path_;
};

// Level (amplitude) of one frequency in a run of samples.
double ToneLevel(const std::vector<float>& samples, double frequency, int rate = DiskAudio::kRate);

}  // namespace vp::test
